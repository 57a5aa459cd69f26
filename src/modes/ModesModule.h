#pragma once

namespace bw {

// Registers the game modes that run beside a place's level controller (the tutorial) and their statics reset.
// Idempotent.
void RegisterModesModule();

}  // namespace bw
