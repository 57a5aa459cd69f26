/*
 * Checks the Supermarket place in three ways: the objects its scene holds, the interaction kinds
 * and stack order found by probes, and the results of a long demo replay. The two run-based tests
 * go through Runner and judge what comes back in the outcome's JSON report, so each checks the
 * exit code before reading any field. Most numeric checks are lower bounds, which lets the place
 * gain content without breaking them, while the names listed must all be present.
 */
#include "PlaceRuns.h"
#include "ReportFields.h"
#include "Runner.h"

#include "interactions/DominoObjectInteraction.h"
#include "interactions/Interaction.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace bw {
namespace {

using test::LinesAtLevel;
using SupermarketSceneTest = test::PlaceSceneTest;

// Compares whole strings with case, so a longer name that merely includes the item does not count.
bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

TEST_F(SupermarketSceneTest, HasTheHudTheStaffAndShoppersAndEverythingToKnockRideAndRing) {
    test::ExpectNamedObjects("Supermarket", {
                                                {"MissionHud", "Untagged", true},
                                                {"HomeButton", "Untagged", true},
                                                {"StoreFloor", "Floor", true},
                                                {"Trolley", "RideObject", true},
                                                {"PlaneRide", "RideObject", true},
                                                {"CerealStacks", "HitWithPawObject", true},
                                                {"ToiletRollPyramid", "PopupObject", true},
                                                {"Bell", "HitWithPawObject", true},
                                                {"Till", "SwitchOnObject", true},
                                                {"ATM", "SwitchOnObject", true},
                                                {"FireAlarm", "SwitchOnObject", true},
                                                {"Siren", "Untagged", true},
                                                {"FlourSacks", "HitWithPawObject", true},
                                                {"Freezer", "SwitchOnObject", true},
                                                {"DeliCounter", "EatDrinkObject", true},
                                                {"DonutStand", "EatDrinkObject", true},
                                                {"CoffeeMug", "EatDrinkObject", true},
                                                {"Mouse", "MoveAwayObject", true},
                                                {"BigBox", "HitWithPawObject", true},
                                                {"CheckoutLady", "Untagged", true},
                                                {"Shopper", "Untagged", true},
                                                {"Girl", "Untagged", true},
                                            });
}

TEST_F(SupermarketSceneTest, UsesTheRideToppleAndShopKindsWithTheStacksInTheirFallingOrder) {
    // Both probes have to be registered before Execute, since their return values are read back
    // from the report under these same keys.
    ReportFields::Add("kinds", [](Engine& engine) {
        // A set folds repeated components of one type into a single entry, so the size checked
        // later counts different kinds, not interactions.
        std::set<std::string> kinds;
        for (const Interaction* i : engine.CurrentScene().FindComponents<Interaction>(true))
            kinds.insert(i->TypeName());
        return nlohmann::json(kinds);
    });
    // The stacks tip from the front of the display backwards, each behind the one before it.
    ReportFields::Add("stacks", [](Engine& engine) {
        // Starts as an explicit array so that a missing display or component still reports an
        // empty list, which then fails the size check below instead of crashing the probe.
        nlohmann::json zs = nlohmann::json::array();
        const SceneObject* display = engine.CurrentScene().Find("CerealStacks", true);
        const auto* topple = display ? display->GetComponent<DominoObjectInteraction>() : nullptr;
        if (topple) {
            for (const auto& stack : topple->DominoObjects) {
                // Null entries are left out, so the size check counts only stacks that exist, and
                // the order of DominoObjects is kept.
                if (stack) zs.push_back(stack->GetTransform().Position().z);
            }
        }
        return zs;
    });
    const Runner::Outcome out = Runner(test::PlaceRun("Supermarket", 0)).Execute();
    // A failed run stops the test here with its error text, before the report is read.
    ASSERT_EQ(out.exitCode, 0) << out.error;
    const auto kinds = out.report["kinds"].get<std::set<std::string>>();
    EXPECT_GE(kinds.size(), 12u) << ::testing::PrintToString(kinds);
    // These seven must be among the kinds found; the other kinds that make up the twelve are free
    // to change.
    for (const char* kind :
         {"RideObjectInteraction", "DominoObjectInteraction", "PopupItemInteraction", "EmoteInteraction",
          "CoffeeInteraction", "EnableObjectInteraction", "ChangeTextInteraction"}) {
        EXPECT_TRUE(kinds.count(kind)) << kind;
    }
    const auto zs = out.report["stacks"].get<std::vector<float>>();
    // Has to be an ASSERT: with an empty list the loop below would compare nothing and pass.
    ASSERT_GE(zs.size(), 6u);
    // Strictly falling z is required: 3.0, 2.5, 2.0 passes, while 3.0, 2.5, 2.5 fails at i = 2 and
    // is reported as "stack 3", counting from one. Reordering DominoObjects in the scene therefore
    // fails here even if no stack moves.
    for (size_t i = 1; i < zs.size(); ++i) EXPECT_LT(zs[i], zs[i - 1]) << "stack " << i + 1;
}

TEST_F(SupermarketSceneTest, DemoRidesTheTrolleyTopplesTheStacksAndUpsetsTheCheckoutLadyTheGirlAndTheShopper) {
    const Runner::Outcome out = Runner(test::DemoReplay("Supermarket", RunnerOptions::cDefaultFrames * 20)).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    // Comparing with an empty vector, rather than testing for emptiness, makes a failure print the
    // logged lines themselves.
    EXPECT_EQ(LinesAtLevel(out.report, "error"), std::vector<std::string>{});
    EXPECT_EQ(LinesAtLevel(out.report, "warning"), std::vector<std::string>{});
    // The score bound includes 300 itself, but the progress below must be above one half.
    EXPECT_GE(out.report["score"].get<int>(), 300);
    EXPECT_GT(out.report["level_progress"].get<float>(), 0.5f);
    const std::vector<std::string> missions = test::MissionNames(out.report);
    EXPECT_GE(missions.size(), 12u);
    // Only these six missions are required by name; the count above asks for at least twelve
    // without saying which the rest are.
    for (const char* done : {"achievementTrollyRide", "achievementDominoDerby", "achievementKnockOverTheToiletRolls",
                             "achievementScareCheckoutLady", "achievementCashout", "achievementMilkPuddle"}) {
        EXPECT_TRUE(Contains(missions, done)) << done;
    }
    const auto reactions = out.report["reactions"].get<std::vector<std::string>>();
    // Each person is looked up separately, so a failure names the one who did not react.
    for (const char* person : {"CheckoutLady", "Girl", "Shopper"}) EXPECT_TRUE(Contains(reactions, person)) << person;
}

}  // namespace bw
