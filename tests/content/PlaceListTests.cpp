// What every place in the level order shares: its scene file is there, it loads and runs with no warning, and it
// has the parts any place needs (one level controller on the pet, coins and diamonds, a dozen kinds of things to
// do). A place whose file has not been written yet is skipped by name, so each place joins by existing.

#include "PlaceRuns.h"
#include "Runner.h"

#include "interactions/Interaction.h"
#include "level/Coin.h"
#include "level/Diamond.h"
#include "level/Game.h"
#include "level/LevelSequence.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "support/GameSceneContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace bw {
namespace {

using test::LinesAtLevel;

bool SceneFileExists(const std::string& scene) {
    return std::filesystem::exists(test::SourceDir() / "content/scenes" / (scene + ".json"));
}

class EveryPlace : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (!SceneFileExists(GetParam())) GTEST_SKIP() << GetParam() << ".json is not written yet";
    }
};

TEST_P(EveryPlace, LoadsAndRunsTwoSecondsWithNoWarningOrError) {
    const Runner::Outcome out = Runner(test::PlaceRun(GetParam(), 120)).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    EXPECT_FALSE(out.report.contains("error"));
    EXPECT_EQ(LinesAtLevel(out.report, "error"), std::vector<std::string>{});
    EXPECT_EQ(LinesAtLevel(out.report, "warning"), std::vector<std::string>{});
}

TEST_P(EveryPlace, HasOneLevelControllerOnThePetCoinsDiamondsAndADozenKindsOfThingsToDo) {
    test::GameSceneContext ctx;
    ASSERT_TRUE(ctx.LoadPlace(GetParam()));
    const std::vector<Game*> games = ctx.GetScene().FindComponents<Game>(true);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0]->Object().Name(), "CharController");
    EXPECT_GE(ctx.GetScene().FindComponents<Coin>(true).size(), 5u);
    EXPECT_GE(ctx.GetScene().FindComponents<Diamond>(true).size(), 1u);
    std::set<std::string> kinds;
    for (const Interaction* kind : ctx.GetScene().FindComponents<Interaction>(true)) kinds.insert(kind->TypeName());
    EXPECT_GE(kinds.size(), 12u) << ::testing::PrintToString(kinds);
}

INSTANTIATE_TEST_SUITE_P(LevelOrder, EveryPlace, ::testing::ValuesIn(LevelSequence::SceneOrder()),
                         [](const auto& param) { return param.param; });

}  // namespace
}  // namespace bw
