#pragma once

namespace bw {

class Engine;

// Registers what the scene library keeps between loads with the run's statics: parsed templates are forgotten
// when a fresh run begins. Idempotent.
void RegisterSceneModule();

// Registers the module and makes the engine load scenes from the content folder (ContentPaths::Root()).
void InstallContentScenes(Engine& engine);

}  // namespace bw
