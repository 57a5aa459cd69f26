#pragma once

namespace bw {

class Engine;

// Every library's registration (component classes, statics resets) and the runner's own demo components, in one
// place. Idempotent. Libraries that are not part of this build are skipped.
void RegisterModules();

// The engine services a run needs (input, tweens, animation, physics as they exist) and the content scenes.
void InstallServices(Engine& engine);

}  // namespace bw
