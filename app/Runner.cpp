#include "Runner.h"

#include "GameReport.h"
#include "InputScript.h"
#include "Modules.h"
#include "ReportFields.h"
#include "ScriptPlayer.h"
#include "StateHash.h"
#include "WatchRecorder.h"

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

std::string Runner::SceneScript(const std::string& sceneName) {
    const auto path = ContentPaths::Resolve("scripts/" + sceneName + ".input");
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path.string() : std::string();
}

Status Runner::CheckScene(const std::string& sceneName) {
    if (ContentPaths::IsSafeRelative(sceneName)) return {};
    return Status::Failure("no scene named " + InputScript::Quote(sceneName) +
                           " (scene names are plain names separated by '/')");
}

Status Runner::CheckOptions(const RunnerOptions& options) {
    if (!options.scene.empty()) {
        if (Status s = CheckScene(options.scene); !s) return s;
    }
    if (!options.inputFile.empty()) {
        auto loaded = InputScript::Load(options.inputFile);
        if (!loaded) return Status::Failure(loaded.Error());
    }
    return {};
}

Runner::Outcome Runner::Execute() {
    Outcome out;
    // Names first: nothing may be opened on behalf of a name that is refused.
    if (Status checked = CheckOptions(mOptions); !checked) {
        out.exitCode = 2;
        out.error = checked.Error();
        return out;
    }
    LogCapture capture;
    RegisterModules();
    AddGameReportFields();
    EngineOptions engineOptions;
    engineOptions.seed = mOptions.seed;
    Engine engine(engineOptions);
    InstallServices(engine);
    if (mSetUp) mSetUp(engine);
    Input& input = *engine.GetSubsystem<Input>();

    std::string sceneName = mOptions.scene;
    if (sceneName.empty()) sceneName = engine.HasScene(cGameScene) ? cGameScene : cDemoScene;

    // Without --input a scene plays its own shipped script (content/scripts/<scene>.input) when it has one, to the
    // script's end unless --frames or --seconds says otherwise.
    std::string inputFile = mOptions.inputFile;
    int frameLimit = mOptions.frames;
    if (inputFile.empty() && !mOptions.noInput) {
        inputFile = SceneScript(sceneName);
        if (!inputFile.empty() && !mOptions.framesGiven) frameLimit = cDemoFrameLimit;
    }
    std::optional<InputScript> script;
    if (!inputFile.empty()) {
        auto loaded = InputScript::Load(inputFile);
        if (!loaded) {
            out.exitCode = 2;
            out.error = loaded.Error();
            return out;
        }
        script = std::move(loaded.Value());
        // A script that ends the run itself goes on to its quit line, across as many scenes as it visits.
        if (script->Quits() && !mOptions.framesGiven) frameLimit = cDemoFrameLimit;
    }

    nlohmann::json& report = out.report;
    report["scene"] = sceneName;
    report["seed"] = mOptions.seed;
    if (!inputFile.empty()) report["input"] = inputFile;
    WatchRecorder watch(mOptions.watch);
    const InputScript empty;
    ScriptPlayer player(script ? *script : empty);
    SceneTrail& trail = engine.AddSubsystem<SceneTrail>(engine, [&](const SceneTrail::Entry& entry) {
        player.SceneEntered(entry.scene, entry.gameTime);
        if (mSceneListener) mSceneListener(entry, engine);
    });
    const Status loaded = engine.LoadSceneNow(sceneName);
    int frames = 0;
    if (!loaded) {
        out.exitCode = 1;
        out.error = loaded.Error();
        report["error"] = loaded.Error();
    } else {
        Time& time = engine.GetTime();
        while (frames < frameLimit) {
            const double frameEnd = time.GameTime() + static_cast<double>(cFrameSeconds * time.TimeScale());
            const bool keepGoing = player.BeforeFrame(engine, input, frameEnd);
            engine.RunFrame(cFrameSeconds);
            ++frames;
            if (!watch.Empty()) watch.Record(engine.CurrentScene(), frames);
            if (!keepGoing || engine.QuitRequested()) break;
        }
        if (const ScriptAction* waiting = player.WaitingForScene(engine.GetTime().GameTime())) {
            Log::Warning("Input script: line " + std::to_string(waiting->line) + " waits for the scene " +
                         waiting->name + ", which the run had not entered when it ended");
        }
    }
    report["scenes"] = trail.Report();
    if (!watch.Empty()) {
        watch.WarnAboutNamesNeverFound();
        report["watch"] = watch.Report();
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
