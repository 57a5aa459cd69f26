/*
 * Plays a scene without a window: it builds an engine, feeds scripted input frame by frame at a
 * fixed step and gathers a JSON report. Execute does the playing, and Run prints or saves what it
 * returns; WriteScene is a separate path that loads a scene file and writes it out again. Clients
 * sharing a room keep in step through marker files in one barrier folder. The report is filled
 * while the engine is alive, because the room view, the state hash and the registered fields read
 * the live scene.
 */
#include "Runner.h"

#include "GameReport.h"
#include "InputScript.h"
#include "Modules.h"
#include "MultiplayerRun.h"
#include "ReportFields.h"
#include "ScriptPlayer.h"
#include "StateHash.h"
#include "WatchRecorder.h"
#include "multiplayer/MultiplayerTimer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/room/RoomService.h"
#include "platform/scene/ContentPaths.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneWriter.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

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

// Gives an empty string when there is no such regular file; the error code makes a filesystem
// failure count as no script too.
std::string Runner::SceneScript(const std::string& sceneName) {
    const auto path = ContentPaths::Resolve("scripts/" + sceneName + ".input");
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path.string() : std::string();
}

// The loading scene is chosen only when the start menu exists as well; otherwise the game scene,
// then the demo scene, is the fallback.
std::string Runner::WindowStartScene(Engine& engine) {
    if (engine.HasScene(cLoadingScene) && engine.HasScene(cStartMenuScene)) return cLoadingScene;
    return engine.HasScene(cGameScene) ? cGameScene : cDemoScene;
}

// Checks only the form of the name, before a path is built from it; a well-formed name with no
// scene behind it fails later, at loading.
Status Runner::CheckScene(const std::string& sceneName) {
    if (ContentPaths::IsSafeRelative(sceneName)) return {};
    return Status::Failure("no scene named " + InputScript::Quote(sceneName) +
                           " (scene names are plain names separated by '/')");
}

// Empty options pass, since Execute picks defaults for them. The script is parsed here just to
// find errors early, and Execute loads it again for use.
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
    for (const std::string& prefix : mOptions.hideLog) Log::Hide(prefix);
    // Restores the log on every return path. Being declared before the capture and the engine, it
    // is destroyed after them, so the prefixes stay hidden while the engine shuts down.
    struct ShowAllAfter {
        ~ShowAllAfter() { Log::ShowAll(); }
    } showAll;
    // Created before the modules and the engine, so that messages from set-up can reach the
    // report's log.
    LogCapture capture;
    RegisterModules();
    AddGameReportFields();
    EngineOptions engineOptions;
    engineOptions.seed = mOptions.seed;
    Engine engine(engineOptions);
    InstallServices(engine);
    MultiplayerTimer::Configure(mOptions.roundSeconds, mOptions.resultSeconds);
    if (mSetUp) mSetUp(engine);
    Input& input = *engine.GetSubsystem<Input>();
    RoomService* room = engine.GetSubsystem<RoomService>();
    if (room && !mOptions.roomServer.empty()) room->SetServer(mOptions.roomServer);
    // A client of a shared room server plays in real time: the others' messages come at the wall clock's pace.
    const bool realTime = !mOptions.roomServer.empty();
    const auto started = std::chrono::steady_clock::now();
    // Waits for the frame's due time counted from `started`, not for a fixed span, so delays do
    // not add up: frame 90 is due 1.5 seconds in, and late frames run without sleeping until they
    // catch up. The 64-bit product matters, as a 32-bit one would overflow from frame 2148.
    auto pace = [&](int frame) {
        if (realTime) std::this_thread::sleep_until(started + std::chrono::microseconds(int64_t{frame} * 1000000 / 60));
    };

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
        // A scene's shipped script was not seen by CheckOptions, so it can first fail here. The
        // report is still null at this point, which makes Run print the error alone.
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
    // From here on the report is no longer null, so Run writes it out even if the scene then fails
    // to load.
    report["scene"] = sceneName;
    report["seed"] = mOptions.seed;
    if (!inputFile.empty()) report["input"] = inputFile;
    WatchRecorder watch(mOptions.watch);
    // A named object, so that the choice below yields a reference to a lasting script in both
    // cases and not a temporary.
    const InputScript empty;
    ScriptPlayer player(script ? *script : empty);
    // Added before the first load so that the trail is in place for it. The callback refers to
    // `player`, so it may be called only while that local lives.
    SceneTrail& trail = engine.AddSubsystem<SceneTrail>(engine, [&](const SceneTrail::Entry& entry) {
        player.SceneEntered(entry.scene, entry.gameTime);
        if (mSceneListener) mSceneListener(entry, engine);
    });
    const Status loaded = engine.LoadSceneNow(sceneName);
    int frames = 0;
    bool joinedSignalled = false;
    // A client of a --clients run says when it is in its room, so that the next one starts after it and joins the
    // same room at random rather than making a second one at the same moment.
    auto SignalJoined = [&](Engine& e) {
        RoomService* service = e.GetSubsystem<RoomService>();
        // False means not yet, and the loops ask again after each frame. The seed keeps the
        // clients' markers apart: seed 7 writes "joined7".
        if (!service || !service->InRoom()) return false;
        std::ofstream(std::filesystem::path(mOptions.roomBarrier) / ("joined" + std::to_string(mOptions.seed)))
            .put('\n');
        return true;
    };
    if (!loaded) {
        out.exitCode = 1;
        out.error = loaded.Error();
        report["error"] = loaded.Error();
    } else {
        Time& time = engine.GetTime();
        while (frames < frameLimit) {
            // The game time this frame will reach, scaled as the engine's clock is: at time scale
            // 0.5 it lies half a step ahead.
            const double frameEnd = time.GameTime() + static_cast<double>(cFrameSeconds * time.TimeScale());
            const bool keepGoing = player.BeforeFrame(engine, input, frameEnd);
            pace(frames);
            engine.RunFrame(cFrameSeconds);
            ++frames;
            if (!joinedSignalled && !mOptions.roomBarrier.empty()) joinedSignalled = SignalJoined(engine);
            if (!watch.Empty()) watch.Record(engine.CurrentScene(), frames);
            // Checked after the frame has run, so the frame in which the script ends is still
            // played and counted.
            if (!keepGoing || engine.QuitRequested()) break;
        }
        if (const ScriptAction* waiting = player.WaitingForScene(engine.GetTime().GameTime())) {
            Log::Warning("Input script: line " + std::to_string(waiting->line) + " waits for the scene " +
                         waiting->name + ", which the run had not entered when it ended");
        }
    }
    if (loaded && mOptions.roomExpect > 0) {
        // A --clients run: go on until this client sees the whole room, and a moment more for the pets' updates.
        if (!joinedSignalled && !mOptions.roomBarrier.empty()) joinedSignalled = SignalJoined(engine);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool complete = false;
        auto completeSince = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() < limit) {
            pace(frames);
            engine.RunFrame(cFrameSeconds);
            ++frames;
            if (!joinedSignalled) joinedSignalled = SignalJoined(engine);
            // The room must stay complete for more than 800 milliseconds without a break; one
            // incomplete frame starts the wait over. Complete at 2.0 seconds, broken at 2.5 and
            // whole again at 3.0, it ends just after 3.8. Reaching the 30-second limit is no
            // error: the report then shows what this client saw.
            if (!MultiplayerRun::RoomComplete(engine, mOptions.roomExpect)) {
                complete = false;
            } else if (!complete) {
                complete = true;
                completeSince = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - completeSince > std::chrono::milliseconds(800)) {
                break;
            }
        }
    }
    const bool sharedRun = loaded && mOptions.roomExpect > 0 && !mOptions.roomBarrier.empty();
    // A client of a --clients run says when it has played its part, and plays on until every client has; then it
    // lets the last moves settle, takes its look at the room, and plays on until every client has looked, so
    // nobody leaves or moves while another is looking.
    auto playUntil = [&](const char* mark, const char* wait) {
        namespace fs = std::filesystem;
        std::error_code ec;
        // The marker carries this client's seed, such as "done7", while the file waited for has
        // one name shared by all clients. After 30 seconds the client goes on without it.
        std::ofstream(fs::path(mOptions.roomBarrier) / (mark + std::to_string(mOptions.seed))).put('\n');
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(fs::path(mOptions.roomBarrier) / wait, ec) && std::chrono::steady_clock::now() < limit) {
            pace(frames);
            engine.RunFrame(cFrameSeconds);
            ++frames;
        }
    };
    if (sharedRun) {
        playUntil("done", "release");
        // Thirty frames are half a second at the 60 frames a second that `pace` keeps.
        for (int settle = 0; settle < 30; ++settle) {
            pace(frames);
            engine.RunFrame(cFrameSeconds);
            ++frames;
        }
    }
    if (loaded) {
        nlohmann::json view = MultiplayerRun::RoomView(engine);
        if (!view.is_null()) report["room"] = view;
    }
    // These frames run after the room view was stored, so the frame count, game time and state
    // hash below belong to a later moment than the view.
    if (sharedRun) playUntil("looked", "leave");
    report["scenes"] = trail.Report();
    if (!watch.Empty()) {
        watch.WarnAboutNamesNeverFound();
        report["watch"] = watch.Report();
    }
    report["frames"] = frames;
    report["game_time"] = engine.GetTime().GameTime();
    report["objects"] = engine.CurrentScene().ObjectCount();
    report["state_hash"] = HashToHex(StateHash(engine.CurrentScene()));
    // Reached even when the scene failed to load, so a field must cope with whatever scene the
    // engine then has.
    ReportFields::FillInto(report, engine, trail.TakeKept());
    // Read last, so that warnings given by the watch and by the report fields are included.
    report["log"] = LogLines(capture);
    return out;
}

int Runner::WriteScene(const RunnerOptions& options) {
    RegisterModules();
    Engine engine{EngineOptions{}};
    const std::string sceneName = options.scene.empty() ? std::string(cGameScene) : options.scene;
    if (!ContentPaths::IsSafeRelative(sceneName)) {
        std::cerr << "brindlewick: --write-scene: \"" << sceneName << "\" is not a scene name\n";
        return 2;
    }
    const std::filesystem::path root = ContentPaths::Root();
    // The scene is filled directly by the loader and no frame is run, so what gets written is the
    // scene as loaded, before any play changes it.
    Scene scene(engine, sceneName);
    const Status loaded = SceneLoader::LoadFile(scene, ContentPaths::SceneFile(root, sceneName), root);
    if (!loaded) {
        std::cerr << "brindlewick: " << loaded.Error() << "\n";
        return 1;
    }
    const Status written = SceneWriter::WriteFile(scene, options.writeScene, root);
    if (!written) {
        std::cerr << "brindlewick: " << written.Error() << "\n";
        return 1;
    }
    return 0;
}

int Runner::Run() {
    // On Linux this path leads to the running executable, so the clients are started from the same
    // program.
    if (mOptions.clients > 1) return MultiplayerRun::RunClients(mOptions, "/proc/self/exe");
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
    // The report of a failed load has already gone out by now. The error goes to the error stream,
    // which keeps standard output pure JSON, and the summary is set only on success.
    if (out.exitCode != 0) {
        std::cerr << "brindlewick: " << out.error << "\n";
    } else {
        mSummary = GameSummary(out.report);
    }
    return out.exitCode;
}

}  // namespace bw
