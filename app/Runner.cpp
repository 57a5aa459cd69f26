#include "Runner.h"

#include "GameReport.h"
#include "InputScript.h"
#include "Modules.h"
#include "ReportFields.h"
#include "ScriptPlayer.h"
#include "StateHash.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/ContentPaths.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

namespace bw {

namespace {

nlohmann::json LogLines(const LogCapture& capture) {
    nlohmann::json lines = nlohmann::json::array();
    for (const LogLine& line : capture.Lines()) {
        lines.push_back({{"level", LogLevelName(line.level)}, {"text", line.text}});
    }
    return lines;
}

}  // namespace

Runner::Outcome Runner::Execute() {
    Outcome out;
    std::optional<InputScript> script;
    std::string inputFile = mOptions.inputFile;
    int frameLimit = mOptions.frames;
    // A run with neither a scene nor a script plays the House with its shipped demo script, to its end unless
    // --frames or --seconds says otherwise.
    if (inputFile.empty() && mOptions.scene.empty()) {
        const auto demo = ContentPaths::Resolve(std::string("scripts/") + cGameScene + ".input");
        if (std::filesystem::exists(demo)) {
            inputFile = demo.string();
            if (!mOptions.framesGiven) frameLimit = cDemoFrameLimit;
        }
    }
    if (!inputFile.empty()) {
        auto loaded = InputScript::Load(inputFile);
        if (!loaded) {
            out.exitCode = 2;
            out.error = loaded.Error();
            return out;
        }
        script = std::move(loaded.Value());
    }
    // --data-dir names the saved-data folder, which main() hands to the store; content comes from
    // ContentPaths (BW_CONTENT_DIR, else the source tree's content folder).

    LogCapture capture;
    RegisterModules();
    AddGameReportFields();
    EngineOptions engineOptions;
    engineOptions.seed = mOptions.seed;
    Engine engine(engineOptions);
    InstallServices(engine);
    Input& input = *engine.GetSubsystem<Input>();

    std::string sceneName = mOptions.scene;
    if (sceneName.empty()) sceneName = engine.HasScene(cGameScene) ? cGameScene : cDemoScene;

    nlohmann::json& report = out.report;
    report["scene"] = sceneName;
    report["seed"] = mOptions.seed;
    const Status loaded = engine.LoadSceneNow(sceneName);
    int frames = 0;
    if (!loaded) {
        out.exitCode = 1;
        out.error = loaded.Error();
        report["error"] = loaded.Error();
    } else {
        const InputScript empty;
        ScriptPlayer player(script ? *script : empty);
        Time& time = engine.GetTime();
        while (frames < frameLimit) {
            const double frameEnd = time.GameTime() + static_cast<double>(cFrameSeconds * time.TimeScale());
            const bool keepGoing = player.BeforeFrame(engine, input, frameEnd);
            engine.RunFrame(cFrameSeconds);
            ++frames;
            if (!keepGoing || engine.QuitRequested()) break;
        }
    }
    report["frames"] = frames;
    report["game_time"] = engine.GetTime().GameTime();
    report["objects"] = engine.CurrentScene().ObjectCount();
    report["state_hash"] = HashToHex(StateHash(engine.CurrentScene()));
    ReportFields::FillInto(report, engine);
    report["log"] = LogLines(capture);
    return out;
}

int Runner::Run() {
    Outcome out = Execute();
    if (out.report.is_null()) {
        std::cerr << "brindlewick: " << out.error << "\n";
        return out.exitCode;
    }
    const std::string text = out.report.dump(2) + "\n";
    if (mOptions.report == "-") {
        std::cout << text << std::flush;
    } else {
        std::ofstream file(mOptions.report, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file) {
            std::cerr << "brindlewick: cannot write the report to " << mOptions.report << "\n";
            return 1;
        }
    }
    if (out.exitCode != 0) {
        std::cerr << "brindlewick: " << out.error << "\n";
    } else {
        std::cerr << GameSummary(out.report);
    }
    return out.exitCode;
}

}  // namespace bw
