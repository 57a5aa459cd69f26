/*
 * Runs the House, whose scene is called "Game", and checks that it loads quietly, holds the
 * objects and action tags that the game code relies on, and plays its demo with a known result.
 * The demo test is stricter than those of the other places: it compares complete lists of missions
 * and reactions and also checks the text summary made from the same report. An edit to the rooms
 * or to the demo can therefore change what it expects, even where the game code is untouched.
 */
#include "GameReport.h"
#include "PlaceRuns.h"
#include "ReportFields.h"
#include "Runner.h"

#include "pet/HandleObjectAction.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace bw {
namespace {

RunnerOptions House(int frames) { return test::PlaceRun("Game", frames); }

// Ten times the default number of frames. The test:: prefix reaches the shared helper, which this
// function would otherwise hide.
RunnerOptions DemoReplay() { return test::DemoReplay("Game", RunnerOptions::cDefaultFrames * 10); }

using HouseSceneTest = test::PlaceSceneTest;
using test::LinesAtLevel;

}  // namespace

// The 120 frames are two seconds at 60 frames a second.
TEST_F(HouseSceneTest, LoadsAndRunsTwoSecondsWithoutAnErrorOrWarningLine) {
    const Runner::Outcome out = Runner(House(120)).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    EXPECT_FALSE(out.report.contains("error"));
    EXPECT_EQ(LinesAtLevel(out.report, "error"), std::vector<std::string>{});
    EXPECT_EQ(LinesAtLevel(out.report, "warning"), std::vector<std::string>{});
    EXPECT_GT(out.report["objects"].get<int>(), 300);
}

// The Roof is expected to be switched off, so the lookup behind this check has to find inactive
// objects too.
TEST_F(HouseSceneTest, HasEveryObjectTheGameCodeLooksUpByNameWithItsTagAndActiveFlag) {
    test::ExpectNamedObjects("Game", {
                                         {"GameMusic", "Untagged", true},
                                         {"ScoreTextParent", "Untagged", true},
                                         {"Roof", "Untagged", false},
                                     });
}

// Takes the tags from the dispatcher's own list, so a tag added there without an object in the
// House fails here with no edit to this test.
TEST_F(HouseSceneTest, EveryActionTagHasAtLeastOneObjectInTheHouse) {
    const std::vector<std::string> tags(HandleObjectAction::ActionTags.begin(), HandleObjectAction::ActionTags.end());
    ReportFields::Add("tag_counts", [&tags](Engine& engine) {
        nlohmann::json counts = nlohmann::json::object();
        // A tag that nothing carries is stored as 0 and not left out, so each tag can be looked up
        // in the report below.
        for (const std::string& tag : tags) counts[tag] = engine.CurrentScene().FindAllWithTag(tag, true).size();
        return counts;
    });
    const Runner::Outcome out = Runner(House(0)).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    for (const std::string& tag : tags) EXPECT_GE(out.report["tag_counts"][tag].get<int>(), 1) << tag;
}

// Missions are sorted before they are compared, whereas reactions are compared in the order they
// happened, the girl before the boy.
TEST_F(HouseSceneTest, DemoReplayWalksJumpsHitsScoresSeveralThingsAndCollectsWithoutAWarning) {
    const Runner::Outcome out = Runner(DemoReplay()).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    const nlohmann::json& r = out.report;
    EXPECT_EQ(r["pet"], "Sammy") << "no pet chosen: the default one";
    EXPECT_EQ(LinesAtLevel(r, "warning"), std::vector<std::string>{});
    EXPECT_EQ(LinesAtLevel(r, "error"), std::vector<std::string>{});
    std::vector<std::string> scored;
    bool knocked = false;
    for (const auto& item : r["scored"]) {
        scored.push_back(item["item"]);
        // An item without a "knocked" entry counts as not knocked; one knocked item is enough to
        // keep the flag true.
        knocked = knocked || item.value("knocked", false);
    }
    EXPECT_GE(scored.size(), 4u) << r["scored"].dump();
    EXPECT_TRUE(knocked) << "something was knocked off a table";
    EXPECT_GT(r["score"].get<int>(), 0);
    EXPECT_GT(r["level_progress"].get<float>(), 0.0f);
    EXPECT_GE(r["coins"].get<int>(), 25) << "a coin was collected";
    EXPECT_GE(r["diamonds"].get<int>(), 1);
    // The sofa, the toy mouse, the balloon and upsetting the girl and the boy are missions; each pays a diamond
    // besides the one picked up.
    std::vector<std::string> missions;
    for (const auto& mission : r["missions"]) missions.push_back(mission["name"]);
    // After sorting, "achievement" names come before "achivement" ones, because the fifth letter
    // "e" sorts before "v". That is why achivementBubbles stands last in the expected list, which
    // must be complete.
    std::sort(missions.begin(), missions.end());
    EXPECT_EQ(missions,
              (std::vector<std::string>{"achievementAnnoyBoy", "achievementAnnoyGirl", "achievementBounceBounceBounce",
                                        "achievementFindTheMouse", "achivementBubbles"}));
    // Five missions and the diamond picked up would make six, so four is a lower limit and not the
    // exact total.
    EXPECT_GE(r["diamonds"].get<int>(), 4);
    // The flying glass upsets the girl and the squeaking toy mouse the boy, who then throws his ball down for the
    // pet: two reactions and an item exchange, each person reacting once.
    EXPECT_EQ(r["reactions"], (nlohmann::json{"Girl", "Boy"})) << r["reactions"].dump();
    EXPECT_NE(std::find(scored.begin(), scored.end(), "Boy's ball"), scored.end()) << r["scored"].dump();
    const std::string summary = GameSummary(r);
    // The counts of button presses and paw hits belong to the demo's input; a changed demo needs
    // new numbers here.
    for (const char* part : {"action button: 4", "paw hits: 1", "Sofa jump", "pet: Sammy", "reactions: Girl, Boy"}) {
        EXPECT_NE(summary.find(part), std::string::npos) << part << " in\n" << summary;
    }
    // Rules out a summary of no jumps and leaves their number open.
    EXPECT_EQ(summary.find("jumps: 0"), std::string::npos) << summary;
}

}  // namespace bw
