/*
 * Checks the Farm's named objects and component counts, then replays a long demo and asks whether
 * its set pieces really happened. Some of those outcomes are not in the usual report, so the demo
 * test registers small functions that look into the engine's current scene and return JSON values.
 * They must be in place before the Runner executes, because the test has only the report to go by
 * afterwards. The scene lookups allow for an object that is not there.
 */
#include "PlaceRuns.h"
#include "ReportFields.h"
#include "Runner.h"

#include "characters/EmotionHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bw {
namespace {

using test::LinesAtLevel;
using FarmSceneTest = test::PlaceSceneTest;

// The names and tags are a contract with the game code: renaming or retagging one of these in the
// scene has to be matched here and in the code that looks it up.
TEST_F(FarmSceneTest, HasTheBarnFieldsAnimalsAndWhatTheGameLooksUpByName) {
    test::ExpectNamedObjects("Farm", {
                                         {"FieldFloor", "Floor", true},
                                         {"BarnWalls", "Untagged", true},
                                         {"Farmer", "Untagged", true},
                                         {"Sheep", "MoveAwayObject", true},
                                         {"Tractor", "DriveObject", true},
                                         {"Trough", "EatDrinkObject", true},
                                         {"Haystack", "SleepObject", true},
                                         {"Scarecrow", "ScratchObject", true},
                                         {"GatePanel", "HitWithPawObject", true},
                                         {"TimeTrialClock", "TimeTrialObject", true},
                                     });
}

// Most kinds need a single host, while the patches need many: 40 ItemCollision and 20 CornCollider
// are the least that count as fields to run through.
TEST_F(FarmSceneTest, HostsTheKnockOverPatchesAnimalsToChaseAndLeadAndThingsToDrive) {
    const std::vector<std::pair<std::string, int>> kinds = {
        {"ItemCollision", 40},
        {"AchievementHandler", 40},
        {"CornCollider", 20},
        {"FollowYouInteraction", 1},
        {"MoveToPointInteraction", 1},
        {"MoveToMultiPointInteraction", 1},
        {"DriveObjectInteraction", 1},
        {"DriveToObjectInteraction", 1},
        {"RideObjectInteraction", 1},
        {"JumpInteraction", 1},
        {"TurnObjectInteraction", 1},
        {"PushInteraction", 1},
        {"AnimationInteraction", 1},
        {"EnableObjectInteraction", 1},
        {"DisembarkCollider", 1},
        {"GardenerBehavior", 1},
        {"Coin", 10},
        {"Diamond", 3},
    };
    ReportFields::Add("kinds", test::CountComponentTypes);
    // With 0 frames nothing has been knocked over, driven or collected, so the counts describe the
    // place as it was loaded.
    const Runner::Outcome out = Runner(test::PlaceRun("Farm", 0)).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    for (const auto& [kind, least] : kinds) EXPECT_GE(out.report["kinds"].value(kind, 0), least) << kind;
}

TEST_F(FarmSceneTest, DemoBowlsThroughThePatchesDrivesLeadsTheSheepChasesTheChickenAndFreesTheHorse) {
    // Used twice, to choose the objects whose flags are reported and to check those flags. The
    // function below holds it by reference, so it must stay alive until the run is over.
    const std::vector<std::string> used = {"Trough", "Tractor"};
    ReportFields::Add("interacted", [&used](Engine& engine) { return test::InteractedFlags(engine, used); });
    // A missing farmer or a farmer without an EmotionHandler gives false, so the test fails on its
    // expectation instead of on a null pointer.
    ReportFields::Add("farmer_reacted", [](Engine& engine) {
        const SceneObject* farmer = engine.CurrentScene().Find("Farmer", true);
        const EmotionHandler* handler = farmer ? farmer->GetComponent<EmotionHandler>() : nullptr;
        return nlohmann::json(handler != nullptr && handler->Active);
    });
    // Judges by position alone: at z -11.5 the horse counts as out, at exactly -12 it does not. A
    // missing horse gives false. If the stable moves in the scene, this limit has to move with it.
    ReportFields::Add("horse_out", [](Engine& engine) {
        const SceneObject* horse = engine.CurrentScene().Find("Horse", true);
        return nlohmann::json(horse != nullptr && horse->GetTransform().Position().z > -12.0f);
    });
    // Here a missing object is the success, the reverse of the horse. The name must therefore stay
    // in step with the scene, because a name that matches nothing also reads as gone.
    ReportFields::Add("chicken_gone", [](Engine& engine) {
        return nlohmann::json(engine.CurrentScene().Find("Chicken", true) == nullptr);
    });
    ReportFields::Add("coins_left", test::CoinsLeft);
    // Twenty times the default number of frames, enough for the whole chain of drive, sheep,
    // chicken and horse.
    const Runner::Outcome out = Runner(test::DemoReplay("Farm", RunnerOptions::cDefaultFrames * 20)).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    EXPECT_EQ(LinesAtLevel(out.report, "error"), std::vector<std::string>{});
    EXPECT_EQ(LinesAtLevel(out.report, "warning"), std::vector<std::string>{});
    EXPECT_GE(out.report["score"].get<int>(), 100);
    EXPECT_GT(out.report["level_progress"].get<float>(), 0.0f);
    // Of the ten coins that the kinds test demands, at least four must have been taken.
    EXPECT_LE(out.report["coins_left"].get<int>(), 6) << "the route runs over most coins";
    EXPECT_TRUE(out.report["farmer_reacted"].get<bool>());
    EXPECT_TRUE(out.report["horse_out"].get<bool>()) << "the opened gate lets the horse out of its stable";
    EXPECT_TRUE(out.report["chicken_gone"].get<bool>()) << "the chased chicken runs into its coop";
    // The flags are keyed by object name, and the name is printed so that a failure tells which
    // prop was passed by.
    for (const std::string& name : used) EXPECT_TRUE(out.report["interacted"][name].get<bool>()) << name;
    const std::vector<std::string> missions = test::MissionNames(out.report);
    // The mission keys are compared as whole strings; their order in the report plays no part.
    for (const char* done : {"achievementKnockOver10Pumpkins", "achievementKnockOver10Cabbages", "achievementRehydrate",
                             "achievementParkTractor"}) {
        EXPECT_NE(std::find(missions.begin(), missions.end(), done), missions.end()) << done;
    }
}

}  // namespace
}  // namespace bw
