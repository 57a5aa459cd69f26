/*
 * Drops things onto a resting item and checks what the first knock does: score, sound, upward
 * throw and camera shake. BuildShelf lays the floor and the item, AddPet hangs the pet above it,
 * and AddGame adds the level controller that holds the score and the clips. Simulated time then
 * lets gravity make the contact, and the tests read the Collided flag, the body, Game::TotalScore
 * and the recorded one-shot sounds.
 */
#include "InteractionScene.h"

#include "interactions/ItemCollision.h"
#include "level/Game.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bw {
namespace {

using test::InteractionScene;
using Clips = std::vector<std::string>;

// A knock-over item resting on a floor named "KitchenFloor", and the pet dropped onto it.
struct Shelf {
    SceneObject* item = nullptr;
    ItemCollision* collision = nullptr;
    RigidBody* body = nullptr;
};

// The item starts kinematic, so it stays put until a knock releases it. The pointers in the result
// belong to the scene and are valid only while it lives.
Shelf BuildShelf(InteractionScene& place, bool glass, bool tin) {
    place.AddFloor("KitchenFloor");
    Shelf shelf;
    shelf.item = &place.AddBox("Vase", glm::vec3(0.0f, 0.5f, 0.0f), true);
    shelf.collision = &shelf.item->AddComponent<ItemCollision>();
    shelf.collision->ItemName = "Vase";
    shelf.collision->CollisionScore = 15;
    shelf.collision->IsGlassCeramic = glass;
    shelf.collision->IsTin = tin;
    shelf.body = shelf.item->GetComponent<RigidBody>();
    return shelf;
}

struct SoundCase {
    const char* name;
    bool glass;
    bool tin;
    std::string knock;  // the sound of the first knock, played once
    bool breaks;        // the fall that follows breaks it on the floor (once per floor contact)
};

class ImpactSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(ImpactSound, TheFirstKnockScoresOnceAndPlaysTheMaterialsSound) {
    const SoundCase& c = GetParam();
    InteractionScene place;
    place.AddPet(glm::vec3(0.0f, 2.5f, 0.0f));
    place.AddGame();
    Shelf shelf = BuildShelf(place, c.glass, c.tin);

    // The pet's underside starts at height 2 and the item's top is at 1, so under normal gravity
    // the contact comes after about 0.45 seconds. At 0.6 the item is still on its way up.
    place.Simulate(0.6f);
    ASSERT_TRUE(shelf.collision->Collided);
    EXPECT_FALSE(shelf.body->IsKinematic());
    EXPECT_GT(shelf.body->Velocity().y, 0.0f) << "thrown upwards";
    place.Simulate(3.0f);

    EXPECT_EQ(Game::TotalScore, 15);
    const Clips clips = place.OneShots();
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.front(), c.knock);
    size_t breaks = 0;
    // Index 0 is the knock itself. The number of breaks isn't fixed, as each floor contact may add
    // one, so only their presence is compared.
    for (size_t i = 1; i < clips.size(); ++i) {
        EXPECT_EQ(clips[i], "GlassBreak") << "only the floor sounds again";
        if (clips[i] == "GlassBreak") ++breaks;
    }
    EXPECT_EQ(breaks > 0, c.breaks);
}

// The clip names are the ones AddGame assigns. Glass is also tried with tin set, to pin down which
// flag wins when both are on.
INSTANTIATE_TEST_SUITE_P(Cases, ImpactSound,
                         ::testing::Values(SoundCase{"GlassClinksThenBreaksOnTheFloor", true, false, "Click", true},
                                           SoundCase{"GlassWinsOverTin", true, true, "Click", true},
                                           SoundCase{"TinRattles", false, true, "Coin", false},
                                           SoundCase{"AnythingElseThuds", false, false, "Thud", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ImpactShake, AHeavyKnockShakesTheCameraOnceALightOneLeavesItStill) {
    for (const float shake : {0.0f, 0.06f}) {
        SCOPED_TRACE(shake);
        InteractionScene place;
        place.AddPet(glm::vec3(0.0f, 2.5f, 0.0f));
        place.AddGame();
        SceneObject& eye = place.Create("Main Camera");
        eye.SetTag("MainCamera");
        Camera& camera = eye.AddComponent<Camera>();
        eye.GetTransform().SetPosition({0.0f, 2.0f, -6.0f});
        Shelf shelf = BuildShelf(place, false, false);
        shelf.collision->ShakeCamera = shake;
        float largest = 0;
        // Stepping singly stops right at the knock, so the ten steps after it catch the start of
        // the shake. Their maximum is used because a single sample could fall near zero.
        for (int step = 0; step < 40 && !shelf.collision->Collided; ++step) place.Step();
        ASSERT_TRUE(shelf.collision->Collided);
        for (int step = 0; step < 10; ++step) {
            place.Step();
            largest = std::max(largest, glm::length(camera.ShakeOffset()));
        }
        EXPECT_EQ(largest > 0.01f, shake > 0);
        place.Simulate(1.0f);
        EXPECT_EQ(camera.ShakeOffset(), glm::vec3(0.0f));
    }
}

TEST(ImpactScore, ATriggerContactNeitherScoresNorSounds) {
    InteractionScene place;
    // As a trigger the pet's sphere makes no solid contact, and two seconds are ample for it to
    // fall through the item.
    place.AddPet(glm::vec3(0.0f, 2.5f, 0.0f), true);
    place.AddGame();
    Shelf shelf = BuildShelf(place, true, false);

    place.Simulate(2.0f);

    EXPECT_FALSE(shelf.collision->Collided);
    EXPECT_EQ(Game::TotalScore, 0);
    EXPECT_TRUE(place.OneShots().empty());
}

TEST(ImpactScore, SomethingThatIsNotAKnockerLeavesTheItemAlone) {
    InteractionScene place;
    // With no pet in the scene AddGame creates one at height 50. It falls about 11 units in the
    // 1.5 seconds below, so only the book reaches the item.
    place.AddGame();
    Shelf shelf = BuildShelf(place, false, false);
    place.AddBox("Book", glm::vec3(0.0f, 2.5f, 0.0f));

    place.Simulate(1.5f);

    EXPECT_FALSE(shelf.collision->Collided);
    EXPECT_TRUE(shelf.body->IsKinematic());
    EXPECT_TRUE(place.OneShots().empty());
}

TEST(ImpactScore, ASecondKnockerScoresNothingMore) {
    InteractionScene place;
    place.AddPet(glm::vec3(0.0f, 2.5f, 0.0f));
    place.AddGame();
    Shelf shelf = BuildShelf(place, false, true);
    place.Simulate(0.6f);
    ASSERT_TRUE(shelf.collision->Collided);

    SceneObject& ball = place.AddBox("Ball", shelf.item->GetTransform().Position() + glm::vec3(0, 2.0f, 0));
    // The tag makes the box a knocker, so the unchanged score comes from the item having been
    // knocked already.
    ball.SetTag("CollideObject");
    place.Simulate(3.0f);

    EXPECT_EQ(Game::TotalScore, 15);
    EXPECT_EQ(place.OneShots(), Clips{"Coin"});
}

TEST(ImpactScore, WithoutALevelControllerTheItemStillFliesButStaysSilent) {
    InteractionScene place;
    place.AddPet(glm::vec3(0.0f, 2.5f, 0.0f));
    // With a level controller glass would sound on the knock and again on the floor, which gives
    // the silence below its meaning.
    Shelf shelf = BuildShelf(place, true, false);

    place.Simulate(0.6f);

    EXPECT_TRUE(shelf.collision->Collided);
    EXPECT_GT(shelf.body->Velocity().y, 0.0f);
    place.Simulate(3.0f);
    EXPECT_TRUE(place.OneShots().empty());
}

TEST(ImpactScore, KnockersAreThePetVehiclesAndCollideObjects) {
    InteractionScene place;
    struct Case {
        const char* name;
        const char* tag;
        bool knocks;
    };
    // CharController counts although untagged, while Cat doesn't although tagged Player: the pet
    // is recognised by its name, not by that tag.
    for (const Case& c : {Case{"CharController", "Untagged", true}, Case{"Car", "DriveObject", true},
                          Case{"Van", "DriveToObject", true}, Case{"Ball", "CollideObject", true},
                          Case{"Chair", "Untagged", false}, Case{"Cat", "Player", false}}) {
        SceneObject& o = place.Create(c.name);
        o.SetTag(c.tag);
        EXPECT_EQ(ItemCollision::IsKnocker(o), c.knocks) << c.name;
    }
}

}  // namespace
}  // namespace bw
