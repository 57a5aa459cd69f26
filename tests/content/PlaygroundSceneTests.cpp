/*
 * Checks the Playground scene at two depths: what its file holds at frame 0, and what a full
 * replay of its demo script achieves. The frame 0 tests inspect the scene through report fields
 * registered before the run, directly or through ExpectNamedObjects. The replay test reads the
 * score, missions, reactions and log lines from the finished report. The shared fixture gives each
 * test an empty store and clears the fields afterwards, so neither saved progress nor an earlier
 * test's callbacks carry over.
 */
#include "PlaceRuns.h"
#include "ReportFields.h"
#include "Runner.h"

#include "interactions/Interaction.h"
#include "level/Coin.h"
#include "level/Diamond.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace bw {
namespace {

using test::LinesAtLevel;
using test::MissionNames;
using PlaygroundSceneTest = test::PlaceSceneTest;

}  // namespace

TEST_F(PlaygroundSceneTest, HasTheHudThePeopleAndEveryPieceOfEquipmentWithItsActionTag) {
    // Tags are compared as exact text, so retagging a piece of equipment in the scene file means
    // changing its row here too. The objects common to all places, such as the pet and the
    // cameras, are checked in PlaceListTests.cpp.
    test::ExpectNamedObjects("Playground", {
                                               {"MissionHud", "Untagged", true},
                                               {"Swing", "RideObject", true},
                                               {"SlideStart", "RideObject", true},
                                               {"Seesaw", "JumpAtObject", true},
                                               {"Roundabout", "RideObject", true},
                                               {"Skateboard", "DriveObject", true},
                                               {"SandCastle", "BuildObject", true},
                                               {"ClimbingFrame", "ClimbObject", true},
                                               {"DrinkingFountain", "EatDrinkObject", true},
                                               {"IceCreamCart", "EatDrinkObject", true},
                                               {"TrafficCone", "HitWithPawObject", true},
                                               {"LitterBin", "HitWithPawObject", true},
                                               {"Pigeon1", "MoveAwayObject", true},
                                               {"SkateGirl", "Untagged", true},
                                               {"Girl", "Untagged", true},
                                               {"Mum", "Untagged", true},
                                               {"DogWalker", "HitWithPawObject", true},
                                           });
}

TEST_F(PlaygroundSceneTest, UsesAtLeastTwelveInteractionKindsAndHasCoinsAndDiamonds) {
    // The search is by the base class while TypeName gives the concrete kind. The set counts a
    // kind once however many objects use it, so several rides of one kind add 1 towards the
    // twelve.
    ReportFields::Add("kinds", [](Engine& engine) {
        std::set<std::string> kinds;
        for (const Interaction* i : engine.CurrentScene().FindComponents<Interaction>(true))
            kinds.insert(i->TypeName());
        return nlohmann::json(kinds);
    });
    ReportFields::Add("pickups", [](Engine& engine) {
        // A braced list of string-and-value pairs becomes a JSON object, which lets the checks
        // below read "coins" and "diamonds" by key.
        return nlohmann::json{{"coins", engine.CurrentScene().FindComponents<Coin>(true).size()},
                              {"diamonds", engine.CurrentScene().FindComponents<Diamond>(true).size()}};
    });
    const Runner::Outcome out = Runner(test::PlaceRun("Playground", 0)).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    const auto kinds = out.report["kinds"].get<std::set<std::string>>();
    // The seven kinds named below do not reach twelve on their own, so at least five others must
    // be in the scene as well.
    EXPECT_GE(kinds.size(), 12u);
    for (const char* kind :
         {"RideObjectInteraction", "CorvaneSplineInteraction", "TurnObjectInteraction", "DriveObjectInteraction",
          "BuildSandCastleInteraction", "JumpInteraction", "EmoteInteraction"}) {
        EXPECT_TRUE(kinds.count(kind)) << kind;
    }
    // These floors are higher than the 5 coins and 1 diamond asked of every place, so Playground
    // can pass the shared test and still fail here.
    EXPECT_GE(out.report["pickups"]["coins"].get<int>(), 10);
    EXPECT_GE(out.report["pickups"]["diamonds"].get<int>(), 3);
}

TEST_F(PlaygroundSceneTest, DemoRidesTheEquipmentCompletesMissionsAndUpsetsTheSkaterTheGirlTheMumAndTheDogWalker) {
    // The frame count is a ceiling for a script that does not quit by itself; a script that quits
    // sooner ends the run there.
    const Runner::Outcome out = Runner(test::DemoReplay("Playground", RunnerOptions::cDefaultFrames * 20)).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    EXPECT_EQ(LinesAtLevel(out.report, "error"), std::vector<std::string>{});
    EXPECT_EQ(LinesAtLevel(out.report, "warning"), std::vector<std::string>{});
    EXPECT_GE(out.report["score"].get<int>(), 200);
    // The bound is strict, so a level progress of exactly one half fails.
    EXPECT_GT(out.report["level_progress"].get<float>(), 0.5f);
    const std::vector<std::string> missions = MissionNames(out.report);
    // Six missions are named below, so they alone do not satisfy this count.
    EXPECT_GE(missions.size(), 8u);
    for (const char* done : {"achievementSwingSet", "achievementSlipAndSlide", "achievemenRoundabout",
                             "achievementBoing", "achievementSkateboard", "achievementShredtilYerDead"}) {
        // Names are matched letter for letter, achievemenRoundabout included, and their order in
        // the report does not matter.
        EXPECT_NE(std::find(missions.begin(), missions.end(), done), missions.end()) << done;
    }
    const auto reactions = out.report["reactions"].get<std::vector<std::string>>();
    for (const char* person : {"SkateGirl", "Girl", "Mum", "DogWalker"}) {
        // Only presence in the list is checked, so the people may react in any order and others
        // may react too.
        EXPECT_NE(std::find(reactions.begin(), reactions.end(), person), reactions.end()) << person;
    }
}

}  // namespace bw
