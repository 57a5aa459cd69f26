/*
 * Tests how coins and diamonds are picked up, paid, shown and sounded, with a few smaller checks
 * of the spawner and the store's defaults. Most pickup tests load a level, place a pickup with
 * AddPickup and move the player root onto it, so the physics step delivers the trigger entry.
 * Payment is read from IAPStoreManager, and display from the text objects. The central rule is
 * that a pickup pays once although the pet enters with two colliders.
 */
#include "LevelScene.h"

#include "level/Coin.h"
#include "level/CoinGemSpawner.h"
#include "level/CoinsManager.h"
#include "level/Diamond.h"
#include "level/IAPStoreManager.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

using test::LevelScene;

// Counts the colliders tagged "Player" that enter its object's trigger.
struct PlayerEntries : Component {
    // Points at a counter owned by the test. It must be set before the first entry, because the
    // handler writes through it unchecked.
    int* count = nullptr;
    void OnTriggerEnter(Collider& other) override { *count += other.Object().CompareTag("Player") ? 1 : 0; }
};

// The pet's trigger volume rides on the player root's body beside its capsule; both are tagged "Player".
SceneObject& AddPetTrigger(LevelScene& place) {
    // The volume is a child of "CharController", so the level must be loaded before this is
    // called.
    SceneObject& trigger = place.context.Create("PetTrigger", &place.Find("CharController"));
    trigger.SetTag("Player");
    auto& sphere = trigger.AddComponent<SphereCollider>();
    sphere.SetRadius(0.8f);
    sphere.SetIsTrigger(true);
    return trigger;
}

template <class Pickup> Pickup& AddPickup(LevelScene& place, const char* name, const glm::vec3& position) {
    SceneObject& o = place.context.Create(name);
    o.GetTransform().SetPosition(position);
    auto& sphere = o.AddComponent<SphereCollider>();
    sphere.SetRadius(0.3f);
    sphere.SetIsTrigger(true);
    // The pickup component goes on last, when its trigger is already in place. A caller that
    // expects the object to be destroyed should keep a Ref to it and not this reference.
    return o.AddComponent<Pickup>();
}

// The pet arrives with two colliders in the same step, yet the balance may rise only once, from
// 100 to 125; paying per collider would give 150.
TEST(CoinPickup, ThePetEnteringACoinPaysItOnceRefreshesTheTextAndPlaysTheSound) {
    LevelScene place;
    // Saved before Load, so that the level starts with this balance and the text shows it.
    Prefs().SetInt("CoinsPrefsKey", 100);
    place.Load();
    AddPetTrigger(place);
    Ref<SceneObject> coin = AddPickup<Coin>(place, "Coin", {5.0f, 0.0f, 0.0f}).Object();
    // A trigger beside the coin that stays, to show that both of the pet's colliders arrive in the same step.
    SceneObject& probe = place.context.Create("Probe");
    probe.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    auto& probeSphere = probe.AddComponent<SphereCollider>();
    probeSphere.SetRadius(0.3f);
    probeSphere.SetIsTrigger(true);
    int entries = 0;
    probe.AddComponent<PlayerEntries>().count = &entries;
    // These steps run with the pet still away from the coin, which fixes the starting text and
    // shows the coin isn't taken early.
    place.Step(2);
    EXPECT_EQ(place.Find("CoinsText").GetComponent<Text>()->GetText(), "100");
    EXPECT_TRUE(coin);

    place.Find("CharController").GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    place.Step(3);
    // Guards the test itself: with a single entry, paying once would prove nothing.
    EXPECT_EQ(entries, 2) << "the capsule and the trigger volume both enter";
    EXPECT_EQ(IAPStoreManager::GetNumCoins(), 125);
    EXPECT_EQ(place.Find("CoinsText").GetComponent<Text>()->GetText(), "125");
    EXPECT_EQ(place.audio->Count(AudioEventKind::OneShot, "Coin"), 1u);
    EXPECT_TRUE(place.context.Logs().Contains("Add Coins 25"));
    EXPECT_FALSE(coin);
}

// Calls the handler directly with no step in between, so the coin still exists at the second call
// and has to refuse it by its own state.
TEST(CoinPickup, TwoEntriesOfPlayerCollidersBeforeTheCoinIsFreedPayOnce) {
    LevelScene place;
    place.Load();
    place.Step();
    Coin& coin = AddPickup<Coin>(place, "Coin", {9.0f, 0.0f, 0.0f});
    auto* capsule = place.Find("CharController").GetComponent<Collider>();
    Collider& trigger = *AddPetTrigger(place).GetComponent<Collider>();
    coin.OnTriggerEnter(*capsule);
    coin.OnTriggerEnter(trigger);
    EXPECT_TRUE(coin.Collected());
    EXPECT_EQ(IAPStoreManager::GetNumCoins(), 25);
    EXPECT_EQ(place.audio->Count(AudioEventKind::OneShot, "Coin"), 1u);
}

TEST(CoinPickup, SomethingNotTaggedPlayerLeavesTheCoin) {
    LevelScene place;
    place.Load();
    SceneObject& ball = place.context.Create("Ball");
    ball.GetTransform().SetPosition({-5.0f, 0.0f, 0.0f});
    // Without gravity the ball stays on the coin, so the overlap lasts through the steps and only
    // the missing tag can explain why nothing is paid.
    ball.AddComponent<RigidBody>().SetUseGravity(false);
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    Coin& coin = AddPickup<Coin>(place, "Coin", {-5.0f, 0.0f, 0.0f});
    place.Step(3);
    EXPECT_FALSE(coin.Collected());
    // The coin may be used through a plain reference here because it's expected to survive.
    EXPECT_FALSE(coin.Object().IsDestroyed());
    EXPECT_EQ(IAPStoreManager::GetNumCoins(), 0);
}

// A diamond plays the same "Coin" sound as a coin, and its sparkle must appear at the pickup's
// position.
TEST(DiamondPickup, PaysOneDiamondWithTheEffectWhereItLay) {
    LevelScene place;
    place.Load();
    AddPetTrigger(place);
    Ref<SceneObject> diamond = AddPickup<Diamond>(place, "Diamond", {0.0f, 0.0f, 4.0f}).Object();
    place.Step();
    place.Find("CharController").GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    place.Step(3);
    EXPECT_EQ(IAPStoreManager::GetNumDiamonds(), 1);
    EXPECT_EQ(place.Find("DiamondsText").GetComponent<Text>()->GetText(), "1");
    EXPECT_EQ(place.audio->Count(AudioEventKind::OneShot, "Coin"), 1u);
    EXPECT_EQ(place.Find("DiamondSparkle").GetTransform().Position(), glm::vec3(0.0f, 0.0f, 4.0f));
    EXPECT_TRUE(place.context.Logs().Contains("Add Diamond"));
    EXPECT_FALSE(diamond);
}

// Load is left out on purpose, so there is nothing to receive the payment. The log line still
// appears, which means it reports the pickup and not a changed balance.
TEST(CoinPickup, WithoutALevelControllerTheCoinGoesButPaysNothing) {
    LevelScene place;
    SceneObject& pet = place.context.Create("Pet");
    pet.SetTag("Player");
    pet.AddComponent<RigidBody>().SetUseGravity(false);
    pet.AddComponent<SphereCollider>().SetRadius(0.5f);
    Ref<SceneObject> coin = AddPickup<Coin>(place, "Coin", {0.0f, 0.0f, 0.0f}).Object();
    place.Step(3);
    EXPECT_FALSE(coin);
    EXPECT_EQ(IAPStoreManager::GetNumCoins(), 0);
    EXPECT_TRUE(place.context.Logs().Contains("Add Coins 25"));
}

// With false the balance becomes 40 while the text stays at "0". The later diamond call with true
// refreshes both texts, so the coins catch up to "40" as well. The sound plays for both calls,
// refreshed or not.
TEST(CoinsManagerDisplay, AddsAndRefreshesOnlyWhenAsked) {
    LevelScene place;
    place.Load();
    place.Step();
    CoinsManager& coins = *place.Find("Coins").GetComponent<CoinsManager>();
    coins.AddCoins(40, false);
    EXPECT_EQ(IAPStoreManager::GetNumCoins(), 40);
    EXPECT_EQ(coins.CoinsText.Get()->GetText(), "0");
    coins.AddDiamond(true);
    EXPECT_EQ(coins.CoinsText.Get()->GetText(), "40");
    EXPECT_EQ(coins.DiamondsText.Get()->GetText(), "1");
    EXPECT_EQ(place.audio->Count(AudioEventKind::OneShot, "Coin"), 2u);
    // Saved progress is stored under these names, so changing one would lose touch with existing
    // saves.
    EXPECT_EQ(CoinsManager::CoinsPrefsKey, "CoinsPrefsKey");
    EXPECT_EQ(CoinsManager::DiamondsPrefsKey, "DiamondsPrefsKey");
    EXPECT_EQ(CoinsManager::initialFreeCoinsGivenKey, "initialFreeCoinsGivenKey");
}

TEST(CoinGemSpawnerOnCreation, RemovesItsOwnObject) {
    LevelScene place;
    SceneObject& spawner = place.context.Create("Spawner");
    // The Ref is taken first, since a plain reference couldn't tell whether the object is gone.
    Ref<SceneObject> ref(spawner);
    spawner.AddComponent<CoinGemSpawner>();
    place.Step();
    EXPECT_FALSE(ref);
}

TEST(UnlockStoreOnCreation, LoadsTheBoughtItemsWithTheDefaults) {
    LevelScene place;
    place.context.Create("StoreManager").AddComponent<IAPStoreManager>();
    // No step runs before this, so the list is already filled when the component is added. The
    // comparison also fixes the order.
    EXPECT_EQ(IAPStoreManager::BoughtItems,
              (std::vector<std::string>{"pet_sammy", "place_beach", "place_house", "accs_none"}));
    EXPECT_TRUE(place.context.Logs().Contains("-----DumpBoughtItems-----"));
}

}  // namespace
}  // namespace bw
