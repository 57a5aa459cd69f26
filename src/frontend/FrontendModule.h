#pragma once

namespace bw {

// Registers the front end's component classes (the start menu and its parts, portraits) and its statics resets.
// Idempotent.
void RegisterFrontendModule();

}  // namespace bw
