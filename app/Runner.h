#pragma once

#include "RunnerOptions.h"

#include <nlohmann/json.hpp>

namespace bw {

// The headless run: loads a scene, plays an input script into it at a fixed 60 Hz frame time (no graphics, no
// audio) for a number of frames, and reports what happened as JSON:
//   scene, seed, input (the script played, when there was one), frames, game_time, objects, state_hash (see
//   StateHash), log (every line, level and text), error (only when the run failed), watch (with --watch; see
//   WatchRecorder), and every field added through ReportFields.
// Exit codes: 0 the run went through; 1 the scene did not load (the report says why) or the report could not be
// written; 2 bad arguments or a bad input script (nothing is run); main() adds 3: the run went through but its
// progress could not be saved (see SavedProgress).
class Runner {
public:
    static constexpr float cFrameSeconds = 1.0f / 60.0f;

    struct Outcome {
        int exitCode = 0;
        nlohmann::json report;  // null when nothing ran
        std::string error;      // for the exit codes 1 and 2
    };

    explicit Runner(RunnerOptions options) : mOptions(std::move(options)) {}

    // Runs, then writes the report where the options say (errors go to stderr). Returns the exit code.
    int Run();
    // Runs and hands back the report without writing it.
    Outcome Execute();

    // The scene a run without --scene loads: "Game" when the content has it, else "EngineDemo".
    static constexpr const char* cGameScene = "Game";
    static constexpr const char* cDemoScene = "EngineDemo";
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
};

}  // namespace bw
