// The Garden's animal friend as shipped: the puppy in its basket loads with an action tag, a scoring record and
// its unlock, and a pat collects the dog: its body vanishes and can no longer be touched, the basket stays.

#include "ObjectEffectScene.h"

#include "interactions/AnimalFriendUnlockInteraction.h"
#include "interactions/ItemInteract.h"
#include "platform/core/Scene.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Instantiate.h"
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

namespace bw::test {

TEST(GardenFriendTemplate, PattingThePuppyCollectsTheDogAndHidesItsBody) {
    ObjectEffectScene scene;
    Result<SceneObject*> made = TryInstantiate(scene.GetScene(), "props/garden-friend/PuppyBasket");
    ASSERT_TRUE(made.Ok()) << made.Error();
    scene.Step();
    // The catalogue knows the animal by the object's name, so the figure must be called after a collectable one.
    SceneObject& dog = scene.context.Find("Dog");
    EXPECT_EQ(dog.Tag(), "HitWithPawObject");
    ItemInteract* record = dog.GetComponent<ItemInteract>();
    auto* unlock = dog.GetComponent<AnimalFriendUnlockInteraction>();
    ASSERT_NE(record, nullptr);
    ASSERT_NE(unlock, nullptr);
    EXPECT_GT(record->CollisionScore, 0);
    SceneObject& sparkle = scene.context.Find("UnlockSparkle");
    EXPECT_EQ(unlock->UnlockParticles.Get(), &sparkle);
    EXPECT_FALSE(sparkle.ActiveSelf());

    record->HandleInteractionScore();
    unlock->HandleInteraction();
    scene.Simulate(0.5f);

    EXPECT_TRUE(record->Interacted);
    ASSERT_EQ(Analytics::Count(AnimalFriendUnlockInteraction::AnalyticsEvent), 1u);
    EXPECT_EQ(Analytics::Events().back().data.at("name"), "Dog");
    for (const MeshRenderer* part : dog.GetComponentsInChildren<MeshRenderer>()) {
        EXPECT_FALSE(part->Enabled()) << part->Object().Name() << ": the whole puppy vanishes, head and tail too";
    }
    EXPECT_EQ(dog.GetComponent<BoxCollider>(), nullptr);
    EXPECT_TRUE(sparkle.ActiveSelf());
    // The basket stays put and solid.
    EXPECT_NE(made.Value()->GetComponent<BoxCollider>(), nullptr);
    EXPECT_TRUE(scene.context.Find("Basket").GetComponent<MeshRenderer>()->Enabled());
    EXPECT_EQ(scene.context.Logs().Count(LogLevel::Error), 0u);
    EXPECT_EQ(scene.context.Logs().Count(LogLevel::Warning), 0u);
}

}  // namespace bw::test
