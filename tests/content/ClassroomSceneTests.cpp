/*
 * Checks that the Classroom holds the objects and components its play depends on, then replays its
 * demo and checks what that play achieved. The counts come from a run of 0 frames, so no play has
 * changed them, while the demo run adds two values of its own to the report: who reacted and how
 * many coins are left. Those values have to be registered before the Runner executes, and the
 * assertions then work on the finished report alone.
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
using ClassroomSceneTest = test::PlaceSceneTest;

// Each row gives an object's name, its tag and whether it is active. The tag matters as much as
// the name for props such as the Bookshelf, because the pet's action code picks what to do by tag.
TEST_F(ClassroomSceneTest, HasTheRoomItsPeopleAndWhatTheGameLooksUpByName) {
    test::ExpectNamedObjects("Classroom", {
                                              {"Floor", "Floor", true},
                                              {"Board", "Untagged", true},
                                              {"TeacherDesk", "Untagged", true},
                                              {"LockersEast", "Untagged", true},
                                              {"Bookshelf", "ClimbObject", true},
                                              {"Pupil1", "Untagged", true},
                                              {"Pupil4", "Untagged", true},
                                              {"Teacher", "Untagged", true},
                                              {"ChalkboardEasel", "ScratchObject", true},
                                              {"Dominoes", "HitWithPawObject", true},
                                              {"Lunchbox", "EatDrinkObject", true},
                                              {"ReadingNook", "SleepObject", true},
                                              {"TimeTrialClock", "TimeTrialObject", true},
                                          });
}

TEST_F(ClassroomSceneTest, HostsPupilsAtTheirDesksAndTheKindsOfAClassroom) {
    // Each number is the least that must be present, so a fifth BoyClassroomBehavior passes and a
    // third one alone does not.
    const std::vector<std::pair<std::string, int>> kinds = {
        {"BoyClassroomBehavior", 4},
        {"EmotionHandler", 5},
        {"EmotionTrigger", 8},
        {"ItemCollision", 9},
        {"ItemInteract", 20},
        {"AchievementHandler", 12},
        {"DominoObjectInteraction", 1},
        {"ChangeTextInteraction", 1},
        {"ToyRocketInteraction", 1},
        {"StartFireInteraction", 1},
        {"PopupItemInteraction", 1},
        {"CoffeeInteraction", 1},
        {"Coin", 10},
        {"Diamond", 3},
        {"ObjectExploder", 1},
    };
    ReportFields::Add("kinds", test::CountComponentTypes);
    const Runner::Outcome out = Runner(test::PlaceRun("Classroom", 0)).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    // Reading through value with a default of 0 turns a missing kind into an ordinary failure that
    // names it, and the loop goes on to the remaining kinds.
    for (const auto& [kind, least] : kinds) EXPECT_GE(out.report["kinds"].value(kind, 0), least) << kind;
}

// The replay lasts ten times the default number of frames. A change to the room's layout can turn
// the replayed route away from a prop, so a failure here may come from a moved object as well as
// from changed game code.
TEST_F(ClassroomSceneTest, DemoKnocksThingsOverScaresPupilsAndTeacherAndCompletesMissions) {
    // Gives an object with one flag for each person, keyed by the person's object name; the checks
    // below look up the teacher and the pupils in it.
    ReportFields::Add("reacted", test::PeopleReacted);
    ReportFields::Add("coins_left", test::CoinsLeft);
    const Runner::Outcome out = Runner(test::DemoReplay("Classroom", RunnerOptions::cDefaultFrames * 10)).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    EXPECT_EQ(LinesAtLevel(out.report, "error"), std::vector<std::string>{});
    EXPECT_EQ(LinesAtLevel(out.report, "warning"), std::vector<std::string>{});
    EXPECT_GE(out.report["score"].get<int>(), 60);
    EXPECT_GT(out.report["level_progress"].get<float>(), 0.1f);
    // An upper limit, unlike its neighbours: with the ten coins that the kinds test demands, at
    // least seven must be gone by the end.
    EXPECT_LE(out.report["coins_left"].get<int>(), 3) << "the route runs over most coins";
    EXPECT_GE(out.report["diamonds"].get<int>(), 2);
    // Refers into out.report, which lives until the end of the test. The report is const here, so
    // the names looked up must exist in it; a const lookup does not add a missing key.
    const nlohmann::json& reacted = out.report["reacted"];
    EXPECT_TRUE(reacted["Teacher"].get<bool>());
    int pupils = 0;
    // Each true flag adds 1. If Pupil1 and Pupil3 reacted, the sum is 2 and the check below
    // passes; which two it was does not matter.
    for (const char* pupil : {"Pupil1", "Pupil2", "Pupil3", "Pupil4"}) pupils += reacted[pupil].get<bool>();
    EXPECT_GE(pupils, 2);
    const std::vector<std::string> missions = test::MissionNames(out.report);
    // Only these missions are required; the demo may complete others without failing the test.
    for (const char* done : {"achievementScareGirls", "achievementBreakAComputer", "achievementBigBoxBash",
                             "achievementFreeLunch", "achievementScareTeacher"}) {
        EXPECT_NE(std::find(missions.begin(), missions.end(), done), missions.end()) << done;
    }
}

}  // namespace
}  // namespace bw
