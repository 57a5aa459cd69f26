// Feeds arbitrary bytes to the headless runner's input-script parser. A refused script must give one short,
// printable line; a script that parses is played for a few frames into the engine demo, so every action reaches
// the input system and the on-screen controls.

#include "InputScript.h"
#include "Modules.h"
#include "ScriptPlayer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {
bw::Engine* gEngine = nullptr;
constexpr int cFrames = 30;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bw::Log::SetEcho(false);
    bw::RegisterModules();
    gEngine = new bw::Engine();
    bw::InstallServices(*gEngine);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bw::LogCapture quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto script = bw::InputScript::Parse(text, "fuzz.input");
    if (!script) {
        const std::string& error = script.Error();
        if (error.empty() || error.size() > 1000) __builtin_trap();
        for (char c : error) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) __builtin_trap();  // one printable line
        }
        return 0;
    }
    if (!gEngine->LoadSceneNow("EngineDemo")) __builtin_trap();
    bw::ScriptPlayer player(*script);
    player.SceneEntered("EngineDemo", gEngine->GetTime().GameTime());
    bw::Input& input = *gEngine->GetSubsystem<bw::Input>();
    for (int frame = 0; frame < cFrames; ++frame) {
        bw::Time& time = gEngine->GetTime();
        const double frameEnd = time.GameTime() + 1.0 / 60.0 * time.TimeScale();
        const bool keepGoing = player.BeforeFrame(*gEngine, input, frameEnd);
        gEngine->RunFrame(1.0f / 60.0f);
        if (!keepGoing) break;
    }
    return 0;
}
