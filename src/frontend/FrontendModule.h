#pragma once

namespace bw {

// Registers the front end's component classes (WearItems) and its statics resets (StartUI, WearItems).
// Idempotent.
void RegisterFrontendModule();

}  // namespace bw
