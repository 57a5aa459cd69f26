/*
 * Instantiates prop templates by path and checks that they arrive with the right components and
 * behave when touched. A table of paths, each with its own predicate, covers the configuration and
 * a short error-free run. Two further tests drop a template into a scene with a Game and a pet,
 * and follow contact through to score, sound or crushing.
 */
#include "InteractionScene.h"

#include "interactions/Bounce.h"
#include "interactions/BounceUpDown.h"
#include "interactions/ExplodeCollide.h"
#include "interactions/ItemCollision.h"
#include "interactions/RepeatSpin.h"
#include "level/Game.h"
#include "platform/physics/BarrelCrusher.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Instantiate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace bw {
namespace {

using test::InteractionScene;

struct TemplateCase {
    const char* path;
    // Judges the fresh instance before any frame has run, so it sees the template's own settings
    // and not something a component set up later.
    std::function<bool(SceneObject&)> configured;
};

class PropTemplate : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(PropTemplate, InstantiatesWithItsComponentsConfigured) {
    const TemplateCase& c = GetParam();
    InteractionScene place;
    // The Result form carries an error text. The assert must stop the test on failure, because the
    // next line dereferences the value.
    Result<SceneObject*> made = TryInstantiate(place.GetScene(), c.path);
    ASSERT_TRUE(made.Ok()) << made.Error();
    EXPECT_TRUE(c.configured(*made.Value()));
    // Half a second of frames lets the components start and update, so errors they log while
    // running fail the row too.
    place.Simulate(0.5f);
    EXPECT_FALSE(place.context.Logs().Contains(LogLevel::Error, "")) << c.path;
}

// Glass and tin are compared for equality, so a prop flagged as both fails. The pointer tests come
// first and keep a missing component from being dereferenced.
bool Material(SceneObject& o, bool glass, bool tin) {
    const ItemCollision* item = o.GetComponent<ItemCollision>();
    const RigidBody* body = o.GetComponent<RigidBody>();
    return item && body && body->IsKinematic() && item->IsGlassCeramic == glass && item->IsTin == tin &&
           item->CollisionScore > 0;
}

INSTANTIATE_TEST_SUITE_P(
    Props, PropTemplate,
    ::testing::Values(
        TemplateCase{"props/Vase", [](SceneObject& o) { return Material(o, true, false); }},
        TemplateCase{"props/DrinkingGlass",
                     [](SceneObject& o) { return Material(o, true, false) && o.GetComponent<ExplodeCollide>(); }},
        TemplateCase{"props/TinCan", [](SceneObject& o) { return Material(o, false, true); }},
        TemplateCase{"props/BouncingBall",
                     [](SceneObject& o) { return o.GetComponentInChildren<BounceUpDown>() != nullptr; }},
        TemplateCase{"props/Fan", [](SceneObject& o) { return o.GetComponentInChildren<RepeatSpin>() != nullptr; }},
        TemplateCase{"props/Barrel", [](SceneObject& o) { return o.GetComponent<BarrelCrusher>() != nullptr; }},
        TemplateCase{"props/Star", [](SceneObject& o) { return o.GetComponent<Bounce>() != nullptr; }}),
    [](const auto& param) {
        std::string name = param.param.path;
        // Keeps what follows the first slash, so "props/Vase" gives "Vase". A slash is not allowed
        // in a gtest name.
        return name.substr(name.find('/') + 1);
    });

TEST(PropTemplateBehaviour, ThePetLandingOnTheBarrelScoresAndCrushesIt) {
    InteractionScene place;
    SceneObject& pet = place.AddPet(glm::vec3(0.0f, 5.0f, 0.0f));
    // A kinematic pet stays at height 5 and does not fall, so contact happens only when the test
    // moves it onto the barrel.
    pet.GetComponent<RigidBody>()->SetIsKinematic(true);
    place.AddGame();
    SceneObject* barrel = Instantiate(place.GetScene(), "props/Barrel");
    ASSERT_NE(barrel, nullptr);
    place.Step();
    pet.GetTransform().SetPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    place.Simulate(1.0f);

    EXPECT_TRUE(barrel->GetComponent<BarrelCrusher>()->IsCrushed());
    // The test sets no score itself, so the 15 has to come with the instantiated prop.
    EXPECT_EQ(Game::TotalScore, 15);
}

TEST(PropTemplateBehaviour, KnockingTheVaseOffClinksAndScores) {
    InteractionScene place;
    place.AddFloor("LivingRoomFloor");
    // This pet is left as the scene makes it and starts above the vase, so the meeting comes out
    // of the simulation.
    place.AddPet(glm::vec3(0.0f, 1.5f, 0.0f));
    place.AddGame();
    SceneObject* vase = Instantiate(place.GetScene(), "props/Vase");
    ASSERT_NE(vase, nullptr);
    place.Simulate(1.0f);

    EXPECT_TRUE(vase->GetComponent<ItemCollision>()->Collided);
    EXPECT_EQ(Game::TotalScore, 10);
    // Must be an assert, since calling front on an empty list is undefined.
    ASSERT_FALSE(place.OneShots().empty());
    EXPECT_EQ(place.OneShots().front(), "Click");
}

}  // namespace
}  // namespace bw
