/*
 * Hooks scene loading into the engine: a registration that takes effect once has parsed templates
 * forgotten on a statics reset, and installing content scenes runs it first.
 */
#include "platform/scene/SceneModule.h"

#include "platform/core/Engine.h"
#include "platform/core/Statics.h"
#include "platform/scene/ContentSceneSource.h"
#include "platform/scene/SceneLoader.h"

#include <memory>

namespace bw {

void RegisterSceneModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Statics::RegisterReset([] { SceneLoader::ForgetTemplates(); });
}

void InstallContentScenes(Engine& engine) {
    RegisterSceneModule();
    engine.SetSceneSource(std::make_unique<ContentSceneSource>());
}

}  // namespace bw
