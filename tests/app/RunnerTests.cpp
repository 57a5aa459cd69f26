/*
 * Runs whole games through Runner and checks the Outcome: an exit code, an error text and a JSON
 * report. Most tests start from Golden(), change a few options and read the report; values it does
 * not hold are added through ReportFields, whose functions get the live engine. Exit code 2 means
 * the run was refused before it began and has no report, while an unknown scene gives 1 with a
 * report that says why. The log echo, the added fields and the content root are shared by the
 * whole process, so they must be put back after use.
 */
#include "ReportFields.h"
#include "Runner.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/ContentPaths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace bw {
namespace {

// The state after the golden replay: the EngineDemo scene, tests/app/data/Golden.input, seed 7, until the script
// quits at 5 s. A change here is a change in how the game plays. When the change is intended, run
//   build/<preset>/app/brindlewick --headless --scene EngineDemo --input tests/app/data/Golden.input --seed 7
// and copy its state_hash here, saying in the commit why the game changed.
constexpr const char* cGoldenHash = "cc85fcec0c881092";

std::filesystem::path SourceDir() {
    // With BW_CONTENT_DIR set to /src/content the result is /src. The value must not end in a
    // slash, because parent_path would then only remove the slash. Without the variable the tests
    // must be started from the source folder.
    const char* content = std::getenv("BW_CONTENT_DIR");
    return content ? std::filesystem::path(content).parent_path() : std::filesystem::current_path();
}

RunnerOptions Golden() {
    RunnerOptions o;
    o.headless = true;
    o.scene = "EngineDemo";
    o.inputFile = (SourceDir() / "tests/app/data/Golden.input").string();
    o.seed = 7;
    return o;
}

class RunnerTest : public ::testing::Test {
  protected:
    RunnerTest() { Log::SetEcho(false); }
    ~RunnerTest() override {
        // Added fields outlive the Runner. Without this, a field that looks up "Player" would also
        // be called in later tests, whose scenes may have no such object.
        ReportFields::Clear();
        Log::SetEcho(true);
    }
};

TEST_F(RunnerTest, GoldenReplayOfTheDemoSceneGivesThePinnedStateHash) {
    const Runner::Outcome out = Runner(Golden()).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    EXPECT_EQ(out.report["state_hash"], cGoldenHash);
    // The script quits at 5 s, which is 300 frames at 60 a second.
    EXPECT_EQ(out.report["frames"], 300);
}

TEST_F(RunnerTest, SameInputsGiveTheSameHashAndDifferentInputsAnother) {
    const auto first = Runner(Golden()).Execute();
    const auto second = Runner(Golden()).Execute();
    EXPECT_EQ(first.report["state_hash"], second.report["state_hash"]);
    RunnerOptions idle = Golden();
    idle.inputFile.clear();
    // Clearing the input file is not enough, because the scene's own script would then be played.
    // The 300 frames equal the length of the golden run and scene and seed are unchanged, so only
    // the input differs.
    idle.noInput = true;
    idle.frames = 300;
    const auto untouched = Runner(idle).Execute();
    EXPECT_NE(untouched.report["state_hash"], first.report["state_hash"]);
}

TEST_F(RunnerTest, ReportHasSceneFramesGameTimeLogAndAHexStateHash) {
    RunnerOptions o = Golden();
    o.inputFile.clear();
    o.noInput = true;
    o.frames = 90;
    Log::Info("before the run");  // not part of the run: must not be in its log
    // Add registers a function that is called while the report is made, not here, so it must not
    // hold references to things that are gone by then.
    ReportFields::Add("note", [](Engine&) { return nlohmann::json("made by a later system"); });
    const auto out = Runner(o).Execute();
    const nlohmann::json& r = out.report;
    EXPECT_EQ(r["scene"], "EngineDemo");
    EXPECT_EQ(r["frames"], 90);
    // 90 frames at 60 a second are 1.5 s. The tolerance leaves room for rounding in the summed
    // frame times.
    EXPECT_NEAR(r["game_time"].get<double>(), 1.5, 1e-4);
    EXPECT_EQ(r["seed"], 7);
    // This count is tied to EngineDemo's scene file and changes when an object is added there.
    EXPECT_EQ(r["objects"], 9);
    EXPECT_EQ(r["note"], "made by a later system");
    ASSERT_TRUE(r["log"].is_array());
    EXPECT_TRUE(r["log"].empty()) << r["log"].dump();
    const std::string hash = r["state_hash"];
    EXPECT_EQ(hash.size(), 16u);
    EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(RunnerTest, ScriptedInputWalksTurnsAndJumpsThePlayerAndTheDemoObjectsMove) {
    // The report has no positions of its own, so these two fields read them from the scene in its
    // final state. Find is used without a check, so both objects must exist under these names.
    ReportFields::Add("player", [](Engine& e) {
        const SceneObject* p = e.CurrentScene().Find("Player");
        const glm::vec3 pos = p->GetTransform().Position();
        const glm::vec3 fwd = p->GetTransform().Forward();
        return nlohmann::json{{"x", pos.x}, {"z", pos.z}, {"forward_x", fwd.x}};
    });
    ReportFields::Add("shuttle_x", [](Engine& e) {
        return nlohmann::json(e.CurrentScene().Find("Shuttle")->GetTransform().Position().x);
    });
    const auto out = Runner(Golden()).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    const auto& player = out.report["player"];
    EXPECT_GT(player["z"].get<float>(), 1.5f);          // walked forward
    EXPECT_GT(player["x"].get<float>(), 0.1f);          // then turned right while walking
    EXPECT_GT(player["forward_x"].get<float>(), 0.3f);  // and faces right of where it started
    // The shuttle goes 2 s right, 2 s left, then 1 s right from -3 at 1.5 units/s.
    EXPECT_NEAR(out.report["shuttle_x"].get<float>(), -1.5f, 0.05f);
    EXPECT_TRUE(out.report["log"].empty()) << out.report["log"].dump();
}

TEST_F(RunnerTest, ABadInputScriptStopsBeforeAnythingRunsNamingFileAndLine) {
    test::TempDir dir;
    const std::string path = (dir / "bad.input").string();
    std::ofstream(path) << "0 joystick 0 1\n# fine so far\n1 hop\n";
    RunnerOptions o = Golden();
    o.inputFile = path;
    const auto out = Runner(o).Execute();
    EXPECT_EQ(out.exitCode, 2);
    EXPECT_TRUE(out.report.is_null());
    EXPECT_EQ(out.error.rfind(path + ":3: unknown action \"hop\"", 0), 0u) << out.error;
}

TEST_F(RunnerTest, ASceneNameThatLeavesTheContentFolderIsRefusedBeforeAnyFileIsOpened) {
    // A script beside the content folder that a name with ".." would reach: its first word must never show.
    test::TempDir dir;
    std::ofstream(dir / "x.input") << "SECRET-WORD tap 1 1\n";
    const auto scripts = ContentPaths::Root() / "scripts";
    // The path leads from the scripts folder to the temporary file. It leaves out ".input", as a
    // scene name does, since a scene's own script is found as its name with that ending.
    const std::string sneaky = std::filesystem::relative(dir / "x", scripts).string();
    // If the temporary folder lay inside the scripts folder, the name would have no ".." and the
    // test would prove nothing.
    ASSERT_EQ(sneaky.rfind("..", 0), 0u) << sneaky;
    // The three names cover a relative way out, an absolute path, and a line break that could make
    // the message look like a second log line.
    for (const std::string& name : {sneaky, std::string("/etc/passwd"), std::string("Game\n[error] forged")}) {
        RunnerOptions o = Golden();
        o.scene = name;
        // With no input file given, the runner turns to the scene's own script, and that lookup is
        // the one that builds a path from the name.
        o.inputFile.clear();
        const auto out = Runner(o).Execute();
        EXPECT_EQ(out.exitCode, 2) << name;
        EXPECT_TRUE(out.report.is_null());
        EXPECT_EQ(out.error.rfind("no scene named \"", 0), 0u) << out.error;
        EXPECT_EQ(out.error.find("SECRET-WORD"), std::string::npos) << out.error;
        EXPECT_EQ(out.error.find('\n'), std::string::npos) << out.error;
    }
}

TEST_F(RunnerTest, AnInputThatIsNotARegularFileStopsTheRunWithExitCode2) {
    // One input passes as a regular file and fails on reading, the other is a folder. The message
    // must name the path in both cases.
    for (const char* input : {"/proc/self/mem", "/tmp"}) {
        RunnerOptions o = Golden();
        o.inputFile = input;
        const auto out = Runner(o).Execute();
        EXPECT_EQ(out.exitCode, 2) << input;
        EXPECT_TRUE(out.report.is_null());
        EXPECT_NE(out.error.find(std::string("input script \"") + input + "\""), std::string::npos) << out.error;
    }
}

TEST_F(RunnerTest, AnUnknownSceneFailsWithExitCode1AndTheReportSaysWhy) {
    RunnerOptions o = Golden();
    o.scene = "NoSuchPlace";
    const auto out = Runner(o).Execute();
    // The name is well formed, so this is not refused up front like a name that leaves the content
    // folder: the run starts, plays 0 frames and still gives a report.
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_EQ(out.report["frames"], 0);
    EXPECT_NE(out.report["error"].get<std::string>().find("NoSuchPlace"), std::string::npos);
}

TEST_F(RunnerTest, WithoutASceneNameItRunsGameWhenTheContentHasItElseEngineDemo) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "scenes");
    // The temporary content folder first holds only EngineDemo, so that is the fallback. Game.json
    // is added after the first run, and the second run with the same options must pick it.
    std::filesystem::copy_file(SourceDir() / "content/scenes/EngineDemo.json", dir / "scenes/EngineDemo.json");
    RunnerOptions o;
    o.frames = 1;
    ContentPaths::SetRoot(dir.Path());
    EXPECT_EQ(Runner(o).Execute().report["scene"], "EngineDemo");
    std::ofstream(dir / "scenes/Game.json") << R"({ "format": 1, "objects": [ { "name": "Only" } ] })";
    const auto out = Runner(o).Execute();
    // An empty path ends the override. It is done before the last checks, so later tests do not
    // look for content in a folder that is about to be deleted.
    ContentPaths::SetRoot({});
    EXPECT_EQ(out.report["scene"], "Game");
    EXPECT_EQ(out.report["objects"], 1);
}

TEST_F(RunnerTest, WatchRecordsTheNamedObjectsEveryFrameAndWarnsOnceAboutANameNeverFound) {
    RunnerOptions o = Golden();
    // One object that moves, one that is switched on and off, and one name that does not exist.
    o.watch = {"Player", "Beacon", "Nobody"};
    const auto out = Runner(o).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    const nlohmann::json& watch = out.report["watch"];
    const int frames = out.report["frames"];
    // An entry for each frame, numbered from 1. The size is asserted because the lines below read
    // the first and last entry.
    ASSERT_EQ(watch["Player"].size(), static_cast<size_t>(frames));
    EXPECT_EQ(watch["Player"][0]["frame"], 1);
    EXPECT_GT(watch["Player"].back()["position"][2].get<float>(), watch["Player"][0]["position"][2].get<float>() + 1.0f)
        << "walked forward";
    int beaconOn = 0, beaconOff = 0;
    // An object that is switched off still gets an entry, with "active" false, and is not reported
    // as absent. The parentheses choose which of the two counters goes up.
    for (const auto& entry : watch["Beacon"]) (entry["active"].get<bool>() ? beaconOn : beaconOff)++;
    EXPECT_GT(beaconOn, 0);
    EXPECT_GT(beaconOff, 0) << "the blinker switches it off for a second at a time";
    for (const auto& entry : watch["Nobody"]) EXPECT_EQ(entry["present"], false);
    // The missing name is absent in every frame, yet the log must hold one warning and not one for
    // each frame.
    ASSERT_EQ(out.report["log"].size(), 1u) << out.report["log"].dump();
    EXPECT_EQ(out.report["log"][0]["level"], "warning");
    EXPECT_EQ(out.report["log"][0]["text"], "--watch Nobody: no object by that name in any frame");
}

TEST_F(RunnerTest, ASceneWithoutInputPlaysItsOwnScriptToItsEndAndNoInputPlaysNothing) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "scripts");
    // Both scenes are copies of the same file under new names. Only Park has a script with a
    // matching name, so Yard shows what happens when there is none.
    std::filesystem::copy_file(SourceDir() / "content/scenes/EngineDemo.json", dir / "scenes/Park.json");
    std::filesystem::copy_file(SourceDir() / "content/scenes/EngineDemo.json", dir / "scenes/Yard.json");
    std::ofstream(dir / "scripts/Park.input") << "0.2 joystick 0 1\n1.0 quit\n";
    ContentPaths::SetRoot(dir.Path());
    RunnerOptions o;
    o.scene = "Park";
    const auto scripted = Runner(o).Execute();
    o.noInput = true;
    o.frames = 30;
    const auto idle = Runner(o).Execute();
    RunnerOptions yard;
    yard.scene = "Yard";
    const auto unscripted = Runner(yard).Execute();
    ContentPaths::SetRoot({});

    // The quit at 1.0 s gives 60 frames. Yard has nothing to end it early and runs for the default
    // number of frames.
    EXPECT_EQ(scripted.report["frames"], 60) << "played until the script quits at 1 s";
    EXPECT_EQ(std::filesystem::path(scripted.report["input"].get<std::string>()).filename(), "Park.input");
    EXPECT_EQ(idle.report["frames"], 30);
    // contains is used because reading a missing key with [] from a const json object is
    // undefined.
    EXPECT_FALSE(idle.report.contains("input"));
    EXPECT_NE(idle.report["state_hash"], scripted.report["state_hash"]);
    EXPECT_EQ(unscripted.report["frames"], RunnerOptions::cDefaultFrames);
    EXPECT_FALSE(unscripted.report.contains("input"));
}

TEST_F(RunnerTest, FramesCapTheRunBeforeTheScriptQuits) {
    RunnerOptions o = Golden();
    o.frames = 10;
    // Parse sets this when --frames is given. Options filled in by hand skip Parse, so the test
    // sets it together with the count.
    o.framesGiven = true;
    EXPECT_EQ(Runner(o).Execute().report["frames"], 10);
}

// A scene made in code that sends the run on to EngineDemo in the background after `seconds`.
class SendOn : public Component {
  public:
    float seconds = 0.2f;
    // The time stays past the limit once it is reached, so without this flag the load would be
    // asked for again on each frame until the new scene takes over.
    bool sent = false;
    void OnFrame() override {
        if (sent || GetEngine().GetTime().GameTime() < seconds) return;
        sent = true;
        GetEngine().LoadSceneInBackground("EngineDemo");
    }
};

TEST_F(RunnerTest, ARunFollowsSceneSwitchesListsEachSceneAndPlaysNoSecondScenesOwnScript) {
    test::TempDir dir;
    const std::string path = (dir / "cross.input").string();
    // EngineDemo has its own demo script, which walks the player off; the run must not play it.
    std::ofstream(path) << "0 scene Hop\n0 scene EngineDemo\n0.5 quit\n";
    RunnerOptions o;
    o.scene = "Hop";
    o.inputFile = path;
    Runner runner(o);
    // Hop has no scene file, so its builder must be registered after the engine exists and before
    // the runner loads the first scene.
    runner.OnEngineReady([](Engine& engine) {
        engine.RegisterSceneBuilder("Hop", [](Scene& scene) {
            scene.CreateObject("Sender").AddComponent<SendOn>();
            return Status{};
        });
    });
    std::vector<std::string> entered;
    glm::vec3 playerAtEntry{0.0f};
    runner.OnSceneEntered([&](const SceneTrail::Entry& entry, Engine& engine) {
        entered.push_back(entry.scene);
        // Hop has no player, so the position is taken only on entering EngineDemo.
        if (SceneObject* player = engine.CurrentScene().Find("Player"))
            playerAtEntry = player->GetTransform().Position();
    });
    // A plain field is asked in the last scene only, which is why it can use Find without a check.
    // Asked in Hop, it would follow a null pointer.
    ReportFields::Add("player", [](Engine& e) {
        const glm::vec3 at = e.CurrentScene().Find("Player")->GetTransform().Position();
        return nlohmann::json{at.x, at.z};
    });
    // A field over the whole run hears from every scene the run was in, not only the last.
    ReportFields::AddAcrossScenes("seen", [](Engine& e) { return nlohmann::json::array({e.CurrentScene().Name()}); });
    const auto out = runner.Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    // The arrays from the two scenes are joined in the order the scenes were entered.
    EXPECT_EQ(out.report["seen"], (nlohmann::json::array({"Hop", "EngineDemo"})));
    const nlohmann::json& scenes = out.report["scenes"];
    ASSERT_EQ(scenes.size(), 2u) << scenes.dump();
    EXPECT_EQ(scenes[0], (nlohmann::json{{"scene", "Hop"}, {"frame", 0}}));
    EXPECT_EQ(scenes[1]["scene"], "EngineDemo");
    const int enteredAt = scenes[1]["frame"];
    // 0.2 s are 12 frames. The background load takes an unknown number more, so only a lower bound
    // can be checked.
    EXPECT_GT(enteredAt, 12) << "the switch comes after 0.2 s and a background load";
    // 0.5 s are 30 frames, counted from the frame recorded on entry.
    EXPECT_EQ(out.report["frames"], enteredAt + 30) << "the quit counts half a second from entering EngineDemo";
    // The top-level scene is the one the run started with; later ones are found only in "scenes".
    EXPECT_EQ(out.report["scene"], "Hop");
    EXPECT_EQ(entered, (std::vector<std::string>{"Hop", "EngineDemo"}));
    EXPECT_NEAR(out.report["player"][0].get<float>(), playerAtEntry.x, 1e-3f) << "EngineDemo's own script walked it";
    EXPECT_NEAR(out.report["player"][1].get<float>(), playerAtEntry.z, 1e-3f) << "EngineDemo's own script walked it";
    EXPECT_TRUE(out.report["log"].empty()) << out.report["log"].dump();
}

TEST_F(RunnerTest, AScriptStillWaitingForASceneWhenTheRunEndsSaysSo) {
    test::TempDir dir;
    const std::string path = (dir / "wait.input").string();
    // Nowhere is never entered, so the quit behind it is never reached although its time is 0. The
    // run ends only through the limit of 20 frames.
    std::ofstream(path) << "0.1 scene Nowhere\n0 quit\n";
    RunnerOptions o = Golden();
    o.inputFile = path;
    o.frames = 20;
    o.framesGiven = true;
    const auto out = Runner(o).Execute();
    EXPECT_EQ(out.report["frames"], 20);
    EXPECT_EQ(out.report["scenes"], (nlohmann::json::array({{{"scene", "EngineDemo"}, {"frame", 0}}})));
    ASSERT_EQ(out.report["log"].size(), 1u) << out.report["log"].dump();
    EXPECT_EQ(out.report["log"][0]["text"],
              "Input script: line 1 waits for the scene Nowhere, which the run had not entered when it ended");
}

TEST_F(RunnerTest, ReportFieldsCannotReplaceTheRunnersOwn) {
    // A name that the runner uses itself is refused with false. The run below checks that the
    // refused function has no effect on the report either.
    EXPECT_FALSE(ReportFields::Add("state_hash", [](Engine&) { return nlohmann::json("forged"); }));
    RunnerOptions o = Golden();
    o.frames = 1;
    const std::string hash = Runner(o).Execute().report["state_hash"];
    EXPECT_NE(hash, "forged");
}

}  // namespace
}  // namespace bw
