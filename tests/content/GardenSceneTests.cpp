/*
 * Runs the Garden, whose scene is called "Garden1", for three purposes: a short run that must stay
 * quiet in the log, a look at its objects and component kinds, and a demo replay that must ride,
 * drive, build and collect. Two local helpers fix the scene name and the run lengths, and every
 * Runner here starts from one of them. For the demo, extra functions registered before the run
 * record interactions, flattened corn and remaining coins in the report. Lists whose order may
 * vary are sorted or searched before they are compared.
 */
#include "PlaceRuns.h"
#include "ReportFields.h"
#include "Runner.h"

#include "interactions/CornCollider.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace bw {
namespace {

// The frame count decides the use: 0 to inspect the loaded place, 300 for the short run.
RunnerOptions Garden(int frames) { return test::PlaceRun("Garden1", frames); }

// The test:: in the body is needed. This function hides the shared one of the same name, and
// without the prefix the call would find only this one, which takes no arguments.
RunnerOptions DemoReplay() { return test::DemoReplay("Garden1", RunnerOptions::cDefaultFrames * 20); }

using test::LinesAtLevel;

// How many components of each type the scene holds, active or not.
using GardenSceneTest = test::PlaceSceneTest;

}  // namespace

// The 300 frames are the five seconds of the name at 60 frames a second.
TEST_F(GardenSceneTest, LoadsAndRunsFiveSecondsWithoutAnErrorOrWarningLine) {
    const Runner::Outcome out = Runner(Garden(300)).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    // A separate check from the two below: this one is about an "error" entry in the report
    // itself, those about lines logged at a level.
    EXPECT_FALSE(out.report.contains("error"));
    EXPECT_EQ(LinesAtLevel(out.report, "error"), std::vector<std::string>{});
    EXPECT_EQ(LinesAtLevel(out.report, "warning"), std::vector<std::string>{});
    // Guards against a place that loads quietly because most of it is missing.
    EXPECT_GT(out.report["objects"].get<int>(), 400);
}

TEST_F(GardenSceneTest, HasEveryObjectTheGameCodeLooksUpByNameWithItsTagAndActiveFlag) {
    test::ExpectNamedObjects("Garden1", {
                                            {"GameMusic", "Untagged", true},
                                            {"ScoreTextParent", "Untagged", true},
                                            {"ShadowFollow", "Untagged", true},
                                            {"SandCastle", "BuildObject", true},
                                            {"SwanBoat", "RideObject", true},
                                            {"DeliveryCart", "DriveToObject", true},
                                            {"ToyCar", "DriveObject", true},
                                        });
}

TEST_F(GardenSceneTest, HostsThePropMotionCameraAndTravelKindsItIsHomeTo) {
    // The kind, and how many of it at least: one of each, many stalks in the corn field.
    const std::vector<std::pair<std::string, int>> kinds = {
        {"SplineAnimator", 3},
        {"CornCollider", 20},
        {"ParticleDelayStart", 1},
        {"AnimationRandomStart", 10},
        {"StopAnimation", 1},
        {"BuildSandCastleInteraction", 1},
        {"CameraSwitch", 1},
        {"VirtualCamera", 4},
        {"FaceCamera", 3},
        {"FollowPlayer", 1},
        {"DragMouseOrbit", 1},
        {"ICCameraController", 1},
        {"RideObjectInteraction", 1},
        {"CorvaneSplineInteraction", 1},
        {"DriveObjectInteraction", 1},
        {"DriveToObjectInteraction", 1},
        {"DisembarkCollider", 1},
        {"ClimbObjectInteraction", 1},
        {"FollowYouInteraction", 1},
        {"JumpInteraction", 1},
        {"MoveCameraInteraction", 1},
        {"MoveToPointInteraction", 1},
        {"MoveToMultiPointInteraction", 1},
        {"StopFollowingCollider", 1},
        {"AnimalFriendUnlockInteraction", 1},
        {"Coin", 10},
        {"Diamond", 3},
        {"Game", 1},
    };
    ReportFields::Add("kinds", test::CountComponentTypes);
    // A run of 0 frames, so coins are not yet collected and the corn is still standing when the
    // kinds are counted.
    const Runner::Outcome out = Runner(Garden(0)).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    const nlohmann::json& counts = out.report["kinds"];
    for (const auto& [kind, least] : kinds) {
        // The default of 0 makes an absent kind fail by name while the rest are still checked.
        EXPECT_GE(counts.value(kind, 0), least) << kind;
    }
}

TEST_F(GardenSceneTest, DemoReplayScoresCollectsAndRidesDrivesAndBuilds) {
    // The ride, the delivery (its goal pays), the castle, the climb, the sheep led home and the telescope.
    const std::vector<std::string> used = {"SwanBoat", "DeliveryGoal", "SandCastle", "TreeHouse", "Sheep", "Telescope"};
    // Holds the list by reference, which is sound because it is a local of this test and outlives
    // the run.
    ReportFields::Add("interacted", [&used](Engine& engine) { return test::InteractedFlags(engine, used); });
    ReportFields::Add("corn_flattened", [](Engine& engine) {
        int flat = 0;
        // Adds up what each corn collider reports about itself, so the check further down needs
        // only one flattened stalk among the twenty or more.
        for (const CornCollider* corn : engine.CurrentScene().FindComponents<CornCollider>(true))
            flat += corn->Flattened();
        return nlohmann::json(flat);
    });
    ReportFields::Add("coins_left", test::CoinsLeft);
    const Runner::Outcome out = Runner(DemoReplay()).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    // Only error lines are ruled out for the replay; warnings are ruled out by the short run
    // above.
    EXPECT_EQ(LinesAtLevel(out.report, "error"), std::vector<std::string>{});
    EXPECT_GT(out.report["score"].get<int>(), 0);
    EXPECT_GT(out.report["level_progress"].get<float>(), 0.0f);
    EXPECT_GT(out.report["coins"].get<int>(), 0);
    // The limit stands for the full set of coins: 13 left passes, 14 fails. It has to follow when
    // coins are added to or taken from the Garden.
    EXPECT_LT(out.report["coins_left"].get<int>(), 14) << "the demo walks through at least one coin";
    EXPECT_GT(out.report["corn_flattened"].get<int>(), 0) << "the demo walks through the corn";
    for (const std::string& name : used) EXPECT_TRUE(out.report["interacted"][name].get<bool>()) << name;
    // Most of what the demo does is a mission of the Garden.
    const std::vector<std::string> missions = test::MissionNames(out.report);
    // The spelling of these keys differs from one to the next and has to be kept, as they are
    // compared letter by letter.
    for (const char* done :
         {"achivementBuildSandCastle", "achievementToyTruckDrive", "achivementTelescope", "achievementAnnoyGardener"}) {
        EXPECT_NE(std::find(missions.begin(), missions.end(), done), missions.end()) << done;
    }
    // The flower pot it knocks upsets the three people near it, each once, and the gardener hands over a carrot.
    std::vector<std::string> reactions = out.report["reactions"];
    // Sorting takes the order of the reactions out of the comparison. The expected names must then
    // be listed alphabetically, and since the whole list is compared, a fourth person or a second
    // reaction by the same one fails.
    std::sort(reactions.begin(), reactions.end());
    EXPECT_EQ(reactions, (std::vector<std::string>{"DogWalker", "Gardener", "Runner"}));
    std::vector<std::string> scored;
    for (const auto& item : out.report["scored"]) scored.push_back(item["item"]);
    // On a miss the whole scored list is printed, which shows at once whether an item was renamed
    // or never paid.
    for (const char* item : {"Flower pot", "Gardener's carrot"}) {
        EXPECT_NE(std::find(scored.begin(), scored.end(), item), scored.end())
            << item << " in " << out.report["scored"];
    }
}

}  // namespace bw
