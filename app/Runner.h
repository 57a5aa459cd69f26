#pragma once

#include "RunnerOptions.h"
#include "SceneTrail.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace bw {

// The headless run: loads a scene, plays an input script into it at a fixed 60 Hz frame time (no graphics, no
// audio) for a number of frames, and reports what happened as JSON:
//   scene (the first), seed, input (the script played, when there was one), scenes (every scene entered, in order:
//   {"scene", "frame"}, see SceneTrail), frames, game_time, objects, state_hash (see StateHash), log (every line,
//   level and text), error (only when the run failed), watch (with --watch; see WatchRecorder), and every field
//   added through ReportFields.
// A run follows the game from scene to scene: frames, game time, the log and the across-scene fields (see
// ReportFields) cover the whole run, the rest of the report describes the scene the run ended in. Only the first
// scene's own script is played; an input script crosses scenes with its scene lines (see InputScript). Exit codes: 0
// the run went through; 1 the scene did not load (the report says why) or the report could not be written; 2 bad
// arguments or a bad input script (nothing is run); main() adds 3: the run went through but its progress could not be
// saved (see SavedProgress).
class Runner {
  public:
    static constexpr float cFrameSeconds = 1.0f / 60.0f;

    struct Outcome {
        int exitCode = 0;
        nlohmann::json report;  // null when nothing ran
        std::string error;      // for the exit codes 1 and 2
    };

    explicit Runner(RunnerOptions options) : mOptions(std::move(options)) {}

    // Runs, then writes the report where the options say (errors go to stderr). Returns the exit code. The
    // summary for a person at a terminal is kept for the caller to print last (Summary()).
    int Run();
    // --write-scene: loads the scene (nothing runs) and writes it back in the scene file layout. Returns the exit
    // code; errors go to stderr.
    static int WriteScene(const RunnerOptions& options);
    // After Run(): a few readable lines about the run (see GameSummary), empty when it failed.
    const std::string& Summary() const { return mSummary; }
    // Runs and hands back the report without writing it.
    Outcome Execute();
    // Called as each scene goes live, the first one included, before its first frame.
    using SceneListener = std::function<void(const SceneTrail::Entry&, Engine&)>;
    void OnSceneEntered(SceneListener listener) { mSceneListener = std::move(listener); }
    // Called once the engine and its services exist, before the first scene loads (a test adds scenes here).
    void OnEngineReady(std::function<void(Engine&)> setUp) { mSetUp = std::move(setUp); }

    // The scene a run without --scene loads: "Game" when the content has it, else "EngineDemo".
    static constexpr const char* cGameScene = "Game";
    static constexpr const char* cDemoScene = "EngineDemo";
    // The scene a window opens without --scene: the loading scene on its way to the start menu when the content has
    // both, else the headless default.
    static std::string WindowStartScene(Engine& engine);
    static constexpr const char* cLoadingScene = "Loading";
    static constexpr const char* cStartMenuScene = "VavEzoStart";
    // The longest a default demo run may go on (five minutes at 60 Hz) when its script never quits.
    static constexpr int cDemoFrameLimit = 60 * 60 * 5;

    // The scene's own script, content/scripts/<sceneName>.input, or empty when it has none. The name must have
    // passed CheckScene.
    static std::string SceneScript(const std::string& sceneName);
    // A scene name is plain names separated by '/', so nothing named after it (its file, its script) can lie
    // outside the content folder. The error quotes the name safely.
    static Status CheckScene(const std::string& sceneName);
    // What main() checks right after parsing, before any file is opened: the scene's name and, with --input,
    // that the script is a readable regular file of good actions.
    static Status CheckOptions(const RunnerOptions& options);

  private:
    RunnerOptions mOptions;
    std::string mSummary;
    SceneListener mSceneListener;
    std::function<void(Engine&)> mSetUp;
};

}  // namespace bw
