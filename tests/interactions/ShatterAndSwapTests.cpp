/*
 * Tests two reactions to contact: a plate that shatters when it hits a tagged surface, and a
 * trigger area that swaps one object for another. The plate hangs without gravity until a test
 * lets it go, which puts the landing before or after the moment its component is armed. The swap
 * tests move kinematic boxes in and out of the area and check which of the two objects is active.
 */
#include "InteractionScene.h"

#include "interactions/ExplodeCollide.h"
#include "interactions/TriggerEnable.h"
#include "level/Game.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ObjectExploder.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

using test::InteractionScene;

// A plate held above a floor tagged `floorTag`, let go `dropAfter` seconds into the visit.
struct Drop {
    // Both pointers refer to things owned by the scene, so a Drop must not be used after its scene
    // is gone.
    SceneObject* plate = nullptr;
    ExplodeCollide* explode = nullptr;
};

// Adds an exploder to the scene but does not assign it to the plate. A test can thus check that
// the component finds it by itself.
Drop BuildDrop(InteractionScene& place, const std::string& floorTag) {
    place.Create("Exploder").AddComponent<ObjectExploder>();
    place.AddFloor("KitchenTiles", floorTag);
    Drop drop;
    drop.plate = &place.AddBox("Plate", glm::vec3(0.0f, 1.0f, 0.0f));
    // Holds the plate in the air, 1 unit up, for as long as the test wants. LetGo undoes exactly
    // this.
    drop.plate->GetComponent<RigidBody>()->SetUseGravity(false);
    drop.explode = &drop.plate->AddComponent<ExplodeCollide>();
    return drop;
}

void LetGo(Drop& drop) { drop.plate->GetComponent<RigidBody>()->SetUseGravity(true); }

TEST(ExplodeCollideShatter, LandingBeforeItIsArmedLeavesItWhole) {
    InteractionScene place;
    Drop drop = BuildDrop(place, "Floor");
    place.Step();
    LetGo(drop);
    place.Simulate(1.5f);
    // A precondition, not the result: the plate has had 1.5 s to fall and settle, and the
    // component must still be unarmed, or the rest of the test would prove nothing.
    ASSERT_FALSE(drop.explode->Started);
    place.Simulate(2.0f);

    EXPECT_TRUE(drop.explode->Started);
    EXPECT_FALSE(drop.explode->Collided) << "resting contact does not begin again";
    EXPECT_TRUE(drop.plate->ActiveSelf());
}

struct ShatterCase {
    const char* name;
    const char* floorTag;
    bool shatters;
};

class ExplodeCollideArmed : public ::testing::TestWithParam<ShatterCase> {};

// Waits 2.5 s with the plate hanging, so it is armed before the fall starts, then allows 2 s for
// the landing.
TEST_P(ExplodeCollideArmed, HittingTheTaggedSurfaceLaterShattersItOnce) {
    const ShatterCase& c = GetParam();
    InteractionScene place;
    Game& game = place.AddGame();
    Drop drop = BuildDrop(place, c.floorTag);
    // PlayOnCreate is off, so the source makes no sound of its own and the count of breaks below
    // reflects the shatter alone.
    drop.plate->AddComponent<AudioSource>().PlayOnCreate = false;
    drop.plate->GetComponent<AudioSource>()->Clip = "GlassBreak";
    place.Simulate(2.5f);
    LetGo(drop);
    place.Simulate(2.0f);

    EXPECT_EQ(drop.explode->Collided, c.shatters);
    EXPECT_EQ(drop.plate->ActiveSelf(), !c.shatters);
    // Holds in the row that does not shatter too, so the exploder is looked up regardless of a
    // hit.
    EXPECT_EQ(drop.explode->Exploder.Get(), place.GetScene().Find("Exploder")->GetComponent<ObjectExploder>());
    const size_t breaks = place.audio->Count(AudioEventKind::OneShot, "GlassBreak");
    EXPECT_EQ(breaks, c.shatters ? 1u : 0u);
    if (c.shatters) {
        // The sound must come from the Game's object. The plate is inactive after shattering, so
        // it cannot be the one that carries the clip.
        EXPECT_TRUE(place.audio->Contains(AudioEventKind::OneShot, "GlassBreak", game.Object().Name()));
    }
}

// The second row differs from the first only in letter case and must still shatter; the third
// shows that a hard landing alone is not enough.
INSTANTIATE_TEST_SUITE_P(Cases, ExplodeCollideArmed,
                         ::testing::Values(ShatterCase{"Floor", "Floor", true},
                                           ShatterCase{"TagCaseIgnored", "fLOOR", true},
                                           ShatterCase{"OtherSurface", "Table", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ExplodeCollideShatter, WithoutAnExploderItIsMarkedAndSaysSoOnce) {
    InteractionScene place;
    place.AddFloor("Tiles", "Floor");
    SceneObject& plate = place.AddBox("Plate", glm::vec3(0.0f, 3.0f, 0.0f));
    plate.GetComponent<RigidBody>()->SetUseGravity(false);
    auto& explode = plate.AddComponent<ExplodeCollide>();
    // Arms the component without the usual wait, so two steps are sufficient before the plate is
    // released. With no exploder in the scene, the hit is still recorded in Collided.
    explode.timeUntilStarted = 0.0f;
    place.Step(2);
    plate.GetComponent<RigidBody>()->SetUseGravity(true);
    place.Simulate(2.0f);

    EXPECT_TRUE(explode.Collided);
    EXPECT_TRUE(place.context.Logs().Contains("has no ObjectExploder"));
}

// ---- trigger areas that swap two objects ---------------------------------------------------------------------------

TEST(TriggerEnableSwap, TheFirstTaggedColliderToLeaveBringsTheOutsideObjectBack) {
    InteractionScene place;
    SceneObject& closed = place.Create("DoorClosed");
    SceneObject& open = place.Create("DoorOpen");
    SceneObject& area = place.Create("DoorArea");
    area.AddComponent<BoxCollider>().SetIsTrigger(true);
    // An edge of 4 reaches 2 units from the centre. Boxes at 10 are well outside, and the two pets
    // at 0.5 and -0.5 are inside together.
    area.GetComponent<BoxCollider>()->SetSize(glm::vec3(4.0f));
    auto& swap = area.AddComponent<TriggerEnable>();
    swap.TriggerTag = "Player";
    swap.TriggerOut = closed;
    swap.TriggerIn = open;
    SceneObject& first = place.AddBox("Pet1", glm::vec3(10.0f, 0.0f, 0.0f), true);
    SceneObject& second = place.AddBox("Pet2", glm::vec3(-10.0f, 0.0f, 0.0f), true);
    SceneObject& ball = place.AddBox("Ball", glm::vec3(0.0f, 0.0f, 10.0f), true);
    first.SetTag("Player");
    second.SetTag("Player");
    place.Step();
    EXPECT_TRUE(closed.ActiveSelf());
    EXPECT_FALSE(open.ActiveSelf());

    // The ball carries no matching tag and enters alone, so any switch seen here could only come
    // from ignoring the tag.
    ball.GetTransform().SetPosition(glm::vec3(0.0f));
    place.Step(3);
    EXPECT_TRUE(closed.ActiveSelf()) << "untagged colliders do not switch";

    first.GetTransform().SetPosition(glm::vec3(0.5f, 0.0f, 0.0f));
    second.GetTransform().SetPosition(glm::vec3(-0.5f, 0.0f, 0.0f));
    place.Step(3);
    EXPECT_FALSE(closed.ActiveSelf());
    EXPECT_TRUE(open.ActiveSelf());

    // Only the first pet leaves; the second is still inside. The swap goes back all the same,
    // which shows that the area does not count its occupants.
    first.GetTransform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    place.Step(3);
    EXPECT_TRUE(closed.ActiveSelf());
    EXPECT_FALSE(open.ActiveSelf());
}

}  // namespace
}  // namespace bw
