// Feeds arbitrary bytes to the scene loader as a scene file, with every game module registered (and the loader
// tests' own components, which cover every kind of field), so the game's components and their fields are loaded,
// validated and started too. Templates come from the shipped content folder; scripts/fuzz seeds the corpus with
// the shipped scenes and templates. A load that succeeds is activated, started and unloaded so the lifecycle runs
// over whatever was built.

#include "game/GameModules.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneModule.h"
#include "platform/scene/SceneTestComponents.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {
bw::Engine* gEngine = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bw::Log::SetEcho(false);
    bw::scenetest::RegisterSceneTestComponents();
    bw::RegisterSceneModule();
    bw::RegisterAllModules();
    gEngine = new bw::Engine();
    bw::InstallEngineServices(*gEngine);
    // A small limit keeps each input quick; the limit itself is what is being tried.
    bw::SceneLoader::SetExpansionLimit(200'000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bw::LogCapture quiet;
    auto scene = std::make_unique<bw::Scene>(*gEngine, "Fuzz");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bw::Status status = bw::SceneLoader::LoadText(*scene, text, "fuzz.json", BW_FUZZ_CONTENT);
    if (status) {
        scene->Activate();
        scene->RunStarts();
        scene->Unload();
    } else if (status.Error().empty() || status.Error().find('\n') != std::string::npos) {
        __builtin_trap();  // every failure is one non-empty line
    }
    bw::scenetest::Events().clear();
    return 0;
}
