#pragma once

namespace bw {

// Registers the multiplayer components and their statics' resets. Idempotent.
void RegisterMultiplayerModule();

}  // namespace bw
