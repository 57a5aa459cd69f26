/*
 * Plays the menu's demo replay to its end through Runner and judges it by the JSON report that
 * comes back. A field added to that report beforehand reads the hat off the pet in the live scene,
 * so the test compares what was chosen with what is really worn.
 */
#include "PlaceRuns.h"

#include "ReportFields.h"

#include "level/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

using MenuSceneTest = test::PlaceSceneTest;

// The menu's demo: through the pets and hats, nothing bought, the Garden from the map, and the Garden's pet wears
// what was chosen.
TEST_F(MenuSceneTest, DemoPicksAPetAndHatAndPlaysTheGardenInThem) {
    // Added before the run so that its report includes it. A missing game, pet or HatPoint yields
    // an empty array, which fails the TopHat comparison below.
    ReportFields::Add("worn", [](Engine& engine) {
        Game* game = Game::Instance.Get();
        SceneObject* pet = game ? game->PetPlayer.Get() : nullptr;
        SceneObject* hatPoint = pet ? pet->FindChild("HatPoint") : nullptr;
        nlohmann::json worn = nlohmann::json::array();
        if (hatPoint) {
            for (Transform* child : hatPoint->GetTransform().Children()) worn.push_back(child->Object().Name());
        }
        (void)engine;
        return worn;
    });
    const Runner::Outcome out = Runner(test::DemoReplay("VavEzoStart", 60 * 60)).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    EXPECT_EQ(test::LinesAtLevel(out.report, "error"), std::vector<std::string>{});
    EXPECT_EQ(test::LinesAtLevel(out.report, "warning"), std::vector<std::string>{});
    // An assert, because entries 0 and 1 are indexed next.
    ASSERT_EQ(out.report["scenes"].size(), 2u) << out.report["scenes"].dump();
    EXPECT_EQ(out.report["scenes"][0]["scene"], "VavEzoStart");
    EXPECT_EQ(out.report["scenes"][1]["scene"], "Garden1");
    EXPECT_EQ(out.report["pet"], "Sammy");
    EXPECT_EQ(out.report["accessory"], "TopHat");
    EXPECT_EQ(out.report["worn"], nlohmann::json::array({"TopHat"})) << out.report["worn"].dump();
    EXPECT_EQ(out.report["coins"], 400) << "the first-time gift, nothing spent";
}

}  // namespace
}  // namespace bw
