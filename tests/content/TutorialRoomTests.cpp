/*
 * Checks the tutorial room twice: first the named objects it holds, then a demo replay that has to
 * travel from the room through the loading scene to the start menu. Two probes registered before
 * the run add the saved tutorial flag and the pet panel's state to the report, and the remaining
 * checks read that report and one static flag of StartUI.
 */
#include "PlaceRuns.h"
#include "ReportFields.h"
#include "Runner.h"

#include "frontend/StartUI.h"
#include "level/PrefsCodec.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

using TutorialRoomTest = test::PlaceSceneTest;
using test::LinesAtLevel;

TEST_F(TutorialRoomTest, HoldsThePetItsControlsAndAPropForEachLesson) {
    test::ExpectNamedObjects("TutorialRoom", {
                                                 {"CharController", "Player", true},
                                                 {"Tutorial", "Untagged", true},
                                                 {"TutorialUIPanel", "Untagged", false},
                                                 {"TimerPanel", "Untagged", false},
                                                 {"TutorialFinishedLabel", "Untagged", false},
                                                 {"SkipButton", "Untagged", true},
                                                 {"Move_Turn_Joystick", "Untagged", true},
                                                 {"JumpButton", "Untagged", true},
                                                 {"PunchButton", "Untagged", true},
                                                 {"JumpStep", "Untagged", true},
                                                 {"ToyMouse", "HitWithPawObject", true},
                                                 {"Balloon", "HitObject", true},
                                                 {"FoodBowl", "EatDrinkObject", true},
                                                 {"Sofa", "JumpAtObject", true},
                                             });
}

TEST_F(TutorialRoomTest, TheDemoPlaysTheLessonsThenSkipsToTheMenuOpenAtThePetChoice) {
    // This probe ignores the engine and reads the stored preference, so it shows whether the run
    // left the tutorial marked as seen.
    ReportFields::Add("tutorial_seen", [](Engine&) { return nlohmann::json(PrefsCodec::GetBool("Tutorial")); });
    ReportFields::Add("pet_panel", [](Engine& e) {
        const SceneObject* panel = e.CurrentScene().Find("PetChoosePanel", true);
        // A panel that cannot be found reports false, so a renamed panel fails the check below
        // rather than crashing the probe. ActiveInHierarchy also makes a hidden parent count as
        // closed.
        return nlohmann::json(panel && panel->ActiveInHierarchy());
    });
    Runner runner(test::DemoReplay("TutorialRoom", RunnerOptions::cDefaultFrames * 5));
    const Runner::Outcome out = runner.Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    const nlohmann::json& scenes = out.report["scenes"];
    // The exact count guards the three indexed reads below, and a failure prints the whole scene
    // list. An extra scene visit fails as well as a missing one.
    ASSERT_EQ(scenes.size(), 3u) << scenes.dump();
    EXPECT_EQ(scenes[0]["scene"], "TutorialRoom");
    EXPECT_EQ(scenes[1]["scene"], "Loading");
    EXPECT_EQ(scenes[2]["scene"], "VavEzoStart");
    // An exact score, unlike a lower bound, so changing the points of either prop or letting the
    // demo hit something else means updating this number.
    EXPECT_EQ(out.report["score"], 45) << "the toy mouse and the balloon";
    EXPECT_TRUE(out.report["tutorial_seen"]);
    EXPECT_TRUE(out.report["pet_panel"]);
    // Read from the static itself after the run, not from the report, so it depends on the game
    // having run inside this test process.
    EXPECT_FALSE(StartUI::SkipStartPanel) << "the menu used the skip and cleared it";
    EXPECT_EQ(LinesAtLevel(out.report, "warning"), std::vector<std::string>{});
    EXPECT_EQ(LinesAtLevel(out.report, "error"), std::vector<std::string>{});
}

}  // namespace
}  // namespace bw
