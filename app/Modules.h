#pragma once

namespace bw {

class Engine;

// Every library's registration (component classes, statics resets) and the runner's own demo components.
// Idempotent.
void RegisterModules();

// The engine services a run needs and the content scenes (see game/GameModules.h).
void InstallServices(Engine& engine);

}  // namespace bw
