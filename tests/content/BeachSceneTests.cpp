/*
 * Checks the Beach at two depths: its contents, through named objects and through component counts
 * after a run of 0 frames, and then its play, through a long demo replay. Each run goes through
 * Runner, whose outcome carries an exit code, an error text and a JSON report. A value that the
 * report should hold besides its usual ones is registered with ReportFields::Add before Execute
 * and read back under the same key. The small helpers turn the report's lists into plain strings,
 * so that the demo test can ask for single names whatever their order.
 */
#include "PlaceRuns.h"
#include "ReportFields.h"
#include "Runner.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bw {
namespace {

using test::LinesAtLevel;

// Keeps the list's order and its duplicates. With a key, the entries are objects and the string
// under that key is taken; with nullptr the entries are themselves the strings. An empty list
// gives an empty vector, and an entry of another type makes get throw.
std::vector<std::string> Names(const nlohmann::json& list, const char* key) {
    std::vector<std::string> names;
    for (const auto& entry : list) names.push_back(key ? entry[key].get<std::string>() : entry.get<std::string>());
    return names;
}

// Matches whole strings, case included: "Sand castle" in the list is not found by "SandCastle".
bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

using BeachSceneTest = test::PlaceSceneTest;

}  // namespace

TEST_F(BeachSceneTest, HasTheHudThePeopleAndEveryThingToDoByNameWithItsTagAndActiveFlag) {
    test::ExpectNamedObjects("Beach", {
                                          {"HomeButton", "Untagged", true},
                                          {"SandFloor", "Floor", true},
                                          {"SandCastle", "BuildObject", true},
                                          {"RowingBoat", "RideObject", true},
                                          {"SunLounger", "SleepObject", true},
                                          {"BeachTowel", "SleepObject", true},
                                          {"Hamburger", "EatDrinkObject", true},
                                          {"IceCreamCart", "EatDrinkObject", true},
                                          {"Radio", "SwitchOnObject", true},
                                          {"LighthouseLever", "SwitchOnObject", true},
                                          {"RubberRing", "SwitchOnObject", true},
                                          {"Telescope", "HitWithPawObject", true},
                                          {"BongoDrum", "HitWithPawObject", true},
                                          {"Seagull", "HitWithPawObject", true},
                                          {"BubbleMachine", "HitWithPawObject", true},
                                          {"LifeguardTower", "ClimbObject", true},
                                          {"BeachBuggy", "DriveObject", true},
                                          {"Girl", "Untagged", true},
                                          {"Runner", "Untagged", true},
                                          {"LighthouseLamp", "Untagged", true},
                                      });
}

// The numbers are lower limits, so props can be added to the beach without touching this test.
// With a limit of 12 coins, 15 pass and 11 fail.
TEST_F(BeachSceneTest, HostsTheKindsOfABeach) {
    // The kind, and how many of it at least.
    const std::vector<std::pair<std::string, int>> kinds = {
        {"BuildSandCastleInteraction", 1},
        {"RideObjectInteraction", 1},
        {"SplineAnimator", 1},
        {"SimpleInteraction", 4},
        {"ItemCollision", 7},
        {"EnableObjectInteraction", 2},
        {"ScaleInteraction", 1},
        {"ParticleInteraction", 1},
        {"SpeechInteraction", 1},
        {"EmoteInteraction", 1},
        {"EmotionTrigger", 2},
        {"MoveToPointInteraction", 3},
        {"MoveCameraInteraction", 1},
        {"ClimbObjectInteraction", 1},
        {"DriveObjectInteraction", 1},
        {"JumpInteraction", 1},
        {"BarrelCrusher", 1},
        {"CameraSwitch", 1},
        {"EmotionHandler", 2},
        {"AchievementHandler", 14},
        {"Coin", 12},
        {"Diamond", 3},
        {"NavMeshModifier", 5},
        {"Game", 1},
    };
    // Registered before the run because the report is already complete when Execute returns.
    ReportFields::Add("kinds", test::CountComponentTypes);
    const Runner::Outcome out = Runner(test::PlaceRun("Beach", 0)).Execute();
    // A fatal check, since the lines below read report fields that a failed run need not have
    // filled.
    ASSERT_EQ(out.exitCode, 0) << out.error;
    const nlohmann::json& counts = out.report["kinds"];
    // A kind without an entry reads as 0 through value, so it fails under its own name instead of
    // stopping the loop.
    for (const auto& [kind, least] : kinds) EXPECT_GE(counts.value(kind, 0), least) << kind;
}

// Plays 25 times the default number of frames, the longest of the place demos. The limits on
// score, coins and diamonds leave room for small changes in play, while the missions, items and
// reactions are asked for by name and may have others beside them.
TEST_F(BeachSceneTest, DemoScoresRowsRoundTheBayCompletesMissionsAndMakesTheGuitaristAndTheRunnerReact) {
    const Runner::Outcome out = Runner(test::DemoReplay("Beach", RunnerOptions::cDefaultFrames * 25)).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    // Comparing with an empty list, instead of asking whether the list is empty, makes a failure
    // print the log lines themselves.
    EXPECT_EQ(LinesAtLevel(out.report, "error"), std::vector<std::string>{});
    EXPECT_EQ(LinesAtLevel(out.report, "warning"), std::vector<std::string>{});
    EXPECT_GT(out.report["score"].get<int>(), 300);
    EXPECT_GT(out.report["level_progress"].get<float>(), 0.0f);
    EXPECT_GE(out.report["coins"].get<int>(), 4);
    EXPECT_GE(out.report["diamonds"].get<int>(), 8) << "each first mission pays one, the pier end one more";

    const std::vector<std::string> missions = Names(out.report["missions"], "name");
    // These are exact keys, and both spellings, "achivement" and "achievement", occur among them.
    // Evening them out here alone would make Has miss the mission.
    for (const char* done :
         {"achivementBubbles", "radioOnBeach", "achivementDozeSand", "achivementNapAtBeach",
          "achivementBuildSandCastle", "achievementSquashSandCastles", "achivementTelescope",
          "achivementTurnLightHouseOn", "achievementBoatCruise", "scaredCrabs", "achivementScaredManOnBeach",
          "achivementIceCreamOnTheBeach", "achievementEatHamburger", "jamminOnTheBeach"}) {
        EXPECT_TRUE(Has(missions, done)) << done;
    }
    const std::vector<std::string> scored = Names(out.report["scored"], "item");
    // These are the item names a score is reported under, not object names: the object is
    // "RowingBoat", the item "Rowing boat".
    for (const char* item : {"Rowing boat", "Sand castle", "Lighthouse lamp", "Beach ball", "Hamburger"}) {
        EXPECT_TRUE(Has(scored, item)) << item;
    }
    // Reactions are a plain list of names, unlike missions and scored items, hence no key.
    const std::vector<std::string> reactions = Names(out.report["reactions"], nullptr);
    EXPECT_TRUE(Has(reactions, "Girl"));
    EXPECT_TRUE(Has(reactions, "Runner"));
}

}  // namespace bw
