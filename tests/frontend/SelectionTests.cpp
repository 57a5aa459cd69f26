/*
 * Checks what the start menu selects, charges and records: the stored pet and accessory, the
 * carousel, the strength bars, purchases, the first gift and the choice handed on to a place. Most
 * tests follow one order: prepare the saved values, balances and locks, open the menu, adjust
 * prices on the live menu object, then press buttons and read the scene. Saved values have to come
 * first because the menu reads them as it starts. Prices come after opening, since they live on
 * the menu, but before the step that brings up the pet.
 */
#include "MenuScene.h"

#include "frontend/WearItems.h"
#include "level/CoinsManager.h"
#include "level/Game.h"
#include "level/IAPStoreManager.h"
#include "level/PrefsCodec.h"
#include "platform/services/Analytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

using test::MenuScene;

// Pets in the menu: Whiskers, Tabby (cats), Sammy, Rex (dogs). Accessories: None, TopHat, PartyHat, Glasses,
// Moustache.

struct StoredChoice {
    const char* name;
    const char* pet;
    const char* accessory;
    // Positions in the menu's own lists, counted from zero: Sammy is the third pet and so has
    // index 2.
    int petIndex;
    int accIndex;
};

class StoredChoiceTest : public ::testing::TestWithParam<StoredChoice> {};

TEST_P(StoredChoiceTest, RestoresTheLastPetAndAccessoryByExactName) {
    const StoredChoice& c = GetParam();
    MenuScene m;
    Prefs().SetString("PetName", c.pet);
    Prefs().SetString("CurrentAccessory", c.accessory);
    StartUI* menu = m.Open();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->currentPetIndex, c.petIndex);
    EXPECT_EQ(menu->currentAccIndex, c.accIndex);
    EXPECT_EQ(m.TextOf("PetNameText"), menu->Pets[static_cast<size_t>(c.petIndex)]->Name());
}

// A name that is empty, unknown or differs in letter case falls back to index 0, the first pet and
// no accessory. "sammy" therefore gives 0 where "Sammy" gives 2.
INSTANTIATE_TEST_SUITE_P(Cases, StoredChoiceTest,
                         ::testing::Values(StoredChoice{"Exact", "Sammy", "Glasses", 2, 3},
                                           StoredChoice{"Nothing", "", "", 0, 0},
                                           StoredChoice{"LetterCase", "sammy", "glasses", 0, 0},
                                           StoredChoice{"Gone", "Ghost", "Monocle", 0, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MenuCarousel, StepsWrapAroundAndSlideThePetsIntoPlace) {
    MenuScene m;
    StartUI* menu = m.Open();
    ASSERT_TRUE(menu);
    EXPECT_EQ(m.TextOf("PetCountTitle"), "(1/4)");

    // With four pets, stepping back from index 0 gives 3, shown as "(4/4)" because the title
    // counts from one.
    m.Click("PetPrevButton");  // first to last
    EXPECT_EQ(menu->currentPetIndex, 3);
    EXPECT_EQ(m.TextOf("PetCountTitle"), "(4/4)");
    EXPECT_EQ(m.TextOf("PetNameText"), "Rex");
    EXPECT_EQ(menu->currentItemId, "pet_rex");
    // Long enough for the slide to finish. Stepping back sends the outgoing pet to +10, and
    // stepping forward, further down, sends it to -10; the incoming one ends at 0.
    m.Simulate(0.7f);
    EXPECT_NEAR(m.Find("Whiskers").GetTransform().LocalPosition().x, 10.0f, 1e-3f);
    EXPECT_NEAR(m.Find("Rex").GetTransform().LocalPosition().x, 0.0f, 1e-3f);
    EXPECT_TRUE(m.Find("Rex").ActiveSelf());
    EXPECT_TRUE(m.Find("Whiskers").ActiveSelf()) << "the outgoing pet rests where its slide ended";

    m.Click("PetNextButton");  // last to first
    EXPECT_EQ(menu->currentPetIndex, 0);
    EXPECT_EQ(m.TextOf("PetCountTitle"), "(1/4)");
    m.Simulate(0.7f);
    EXPECT_NEAR(m.Find("Rex").GetTransform().LocalPosition().x, -10.0f, 1e-3f);
    EXPECT_NEAR(m.Find("Whiskers").GetTransform().LocalPosition().x, 0.0f, 1e-3f);
}

TEST(MenuCarousel, AccessoryStepsDressThePetAndNameTheAccessory) {
    MenuScene m;
    StartUI* menu = m.Open();
    ASSERT_TRUE(menu);
    m.Click("ChooseAccsButton");
    EXPECT_TRUE(m.Find("AccChoosePanel").ActiveSelf());
    EXPECT_FALSE(m.Find("PetChoosePanel").ActiveSelf());
    m.Click("AccNextButton");
    m.Simulate(0.1f);
    EXPECT_EQ(m.TextOf("AccNameText"), "Top hat");
    SceneObject& hat = m.Find("TopHat");
    ASSERT_TRUE(hat.Parent());
    // Wearing is a matter of parenting: the hat hangs under the pet's HatPoint with no sideways
    // offset, and WearItems points to the same object.
    EXPECT_EQ(hat.Parent()->Name(), "HatPoint");
    EXPECT_EQ(WearItems::CurrentHat.Get(), &hat);
    EXPECT_NEAR(hat.GetTransform().LocalPosition().x, 0.0f, 1e-3f);

    m.Click("AccPrevButton");  // back to no hat: the hat slides away, nothing is worn
    m.Simulate(0.1f);
    EXPECT_EQ(m.TextOf("AccNameText"), "No hat");
    // Accessories leave by 1000 units, where the pets leave by 10.
    EXPECT_NEAR(hat.GetTransform().LocalPosition().x, 1000.0f, 1e-3f);
    EXPECT_EQ(menu->currentItemId, "accs_none");
}

TEST(MenuStats, BarsFillToThePetsStrengthsAfterAShortPause) {
    MenuScene m;
    // Loaded without the step that Open would run, so the strengths below are set before the
    // menu's first frame.
    ASSERT_TRUE(m.LoadPlace("VavEzoStart"));
    StartUI* menu = m.Menu();
    ASSERT_TRUE(menu);
    // Strengths are percentages of a full circle: 50 fills the bar to 0.5, and 150 would be 1.5
    // but is held at 1.
    menu->PetIAPInfo[1].HitMod = 50;
    menu->PetIAPInfo[1].RunMod = 150;
    m.Simulate(1.0f);
    menu->PetSelectNext();
    m.Simulate(0.2f);
    Image* hit = menu->HitProgressRadial.Get();
    Image* run = menu->RunProgressRadial.Get();
    ASSERT_TRUE(hit && run);
    EXPECT_FLOAT_EQ(hit->FillAmount(), 0.0f) << "the bars empty at the step and wait 0.25 s";
    // 0.5 s after the step the bar is about halfway to its target, so it must lie strictly between
    // empty and 0.5. The next 0.5 s carries it well past the end of the fill at 0.75 s.
    m.Simulate(0.3f);  // 0.25 s of waiting, then 0.25 of the 0.5 s fill
    EXPECT_GT(hit->FillAmount(), 0.05f);
    EXPECT_LT(hit->FillAmount(), 0.5f);
    m.Simulate(0.5f);
    EXPECT_NEAR(hit->FillAmount(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(run->FillAmount(), 1.0f) << "a bar holds at most a full circle";
    EXPECT_FLOAT_EQ(menu->JumpProgressRadial->FillAmount(), 1.0f);
}

struct Purchase {
    const char* name;
    // A case sets one of the two prices and leaves the other at zero; the price label is expected
    // to show the diamonds when there are any.
    int priceCoins;
    int priceDiamonds;
    int coins;
    int diamonds;
    bool bought;
    int coinsAfter;
    int diamondsAfter;
};

class PurchaseTest : public ::testing::TestWithParam<Purchase> {};

TEST_P(PurchaseTest, ChargesTheBalanceOrOpensTheShop) {
    const Purchase& c = GetParam();
    MenuScene m;
    // Marks the starting gift as given, so that opening the menu does not add to the balances of
    // the case.
    PrefsCodec::SetBool("initialFreeCoinsGivenKey", true);
    IAPStoreManager::AddCoins(c.coins);
    IAPStoreManager::AddDiamonds(c.diamonds);
    m.Lock("pet_tabby");
    StartUI* menu = m.Open();
    ASSERT_TRUE(menu);
    menu->PetIAPInfo[1].NumCoins = c.priceCoins;
    menu->PetIAPInfo[1].NumDiamonds = c.priceDiamonds;
    m.Click("PetNextButton");
    EXPECT_TRUE(m.Find("IAPPUnlockPanel").ActiveSelf());
    EXPECT_EQ(m.TextOf("PriceText"), std::to_string(c.priceDiamonds > 0 ? c.priceDiamonds : c.priceCoins));
    EXPECT_EQ(m.Find("DiamondIcon").ActiveSelf(), c.priceDiamonds > 0);

    m.Click("PlayButton");  // a locked pet asks to be bought first
    ASSERT_TRUE(m.Find("BuyPanel").ActiveSelf());
    EXPECT_EQ(m.TextOf("BuyTitle"), "Unlock Tabby?");
    EXPECT_FALSE(m.Find("Tabby").ActiveSelf()) << "the models hide behind the buy panel";
    m.Click("BuyButtonPlaces");

    EXPECT_EQ(IAPStoreManager::GetNumCoins(), c.coinsAfter);
    EXPECT_EQ(IAPStoreManager::GetNumDiamonds(), c.diamondsAfter);
    // UnlockSave in MenuScene records the id, so a refused purchase must leave nothing here.
    EXPECT_EQ(m.Saved().count("pet_tabby"), c.bought ? 1u : 0u) << "the saved id is the one the gate checks";
    // A purchase goes on to where Play was leading, the single or multiplayer choice; a refusal
    // opens the shop in its place, with both balances untouched.
    EXPECT_EQ(m.Find("ShopCanvas").ActiveSelf(), !c.bought);
    EXPECT_EQ(m.Find("SingleMultiPanel").ActiveSelf(), c.bought);
    if (c.bought) {
        EXPECT_EQ(menu->CoinsText->GetText(), std::to_string(c.coinsAfter));
    }
}

// The coin cases lie on both sides of the limit: 499 against 500 is refused, 500 pays and leaves
// 0. In DiamondsShort the 900 coins must not stand in for the missing third diamond.
INSTANTIATE_TEST_SUITE_P(Cases, PurchaseTest,
                         ::testing::Values(Purchase{"CoinsShort", 500, 0, 499, 0, false, 499, 0},
                                           Purchase{"CoinsExact", 500, 0, 500, 0, true, 0, 0},
                                           Purchase{"DiamondsExact", 0, 3, 0, 3, true, 0, 0},
                                           Purchase{"DiamondsShort", 0, 3, 900, 2, false, 900, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MenuPurchase, ABoughtPetIsNotChargedAgain) {
    MenuScene m;
    PrefsCodec::SetBool("initialFreeCoinsGivenKey", true);
    IAPStoreManager::AddCoins(800);
    m.Lock("pet_tabby");
    StartUI* menu = m.Open();
    ASSERT_TRUE(menu);
    menu->PetIAPInfo[1].NumCoins = 300;
    m.Click("PetNextButton");
    m.Click("ChooseAccsButton");  // to the accessories, through the buy panel
    ASSERT_TRUE(m.Find("BuyPanel").ActiveSelf());
    // Takes 300 of the 800 coins and carries on to the accessories, the way that was asked for
    // before the buy panel came up.
    menu->TryToBuy(true);
    EXPECT_EQ(IAPStoreManager::GetNumCoins(), 500);
    EXPECT_TRUE(m.Find("AccChoosePanel").ActiveSelf());
    EXPECT_FALSE(m.Find("BuyPanel").ActiveSelf());
    EXPECT_TRUE(m.Find("Tabby").ActiveSelf());
    m.Click("ChoosePetButton");
    // The pet is unlocked by now, so the balance stays at 500; a second charge would leave 200.
    menu->TryToBuy(false);
    EXPECT_EQ(IAPStoreManager::GetNumCoins(), 500);
}

TEST(MenuGift, FirstStartWithEmptyBalancesGivesCoinsAndDiamondsOnce) {
    {
        // The inner scope ends this scene before the next one is made, so the second half starts
        // on a fresh store with no gift recorded.
        MenuScene m;
        ASSERT_TRUE(m.Open());
        EXPECT_EQ(IAPStoreManager::GetNumCoins(), 400);
        EXPECT_EQ(IAPStoreManager::GetNumDiamonds(), 5);
        EXPECT_EQ(m.Menu()->CoinsText->GetText(), "400");
        EXPECT_EQ(m.Menu()->DiamondsText->GetText(), "5");
        IAPStoreManager::RemoveCoins(400);
        IAPStoreManager::RemoveDiamonds(5);
        ASSERT_TRUE(m.LoadPlace("VavEzoStart"));  // back in the menu with empty pockets: no second gift
        m.Step();
        EXPECT_EQ(IAPStoreManager::GetNumCoins(), 0);
    }
    MenuScene m;
    // Added before the menu opens, so the balances are not empty at the first start. No gift is
    // given then, and the key is not set either.
    IAPStoreManager::AddCoins(10);
    ASSERT_TRUE(m.Open());
    EXPECT_EQ(IAPStoreManager::GetNumCoins(), 10);
    EXPECT_EQ(IAPStoreManager::GetNumDiamonds(), 0);
    EXPECT_FALSE(PrefsCodec::GetBool("initialFreeCoinsGivenKey"));
}

struct SetupCase {
    const char* name;
    int pet;
    int accessory;
    Game::PetType type;
    // Expected both in Game, for the running program, and in the saved preferences, for the next
    // visit.
    const char* recordedAccessory;
    bool accessoryEvent;
};

class SetupPetTest : public ::testing::TestWithParam<SetupCase> {};

TEST_P(SetupPetTest, RecordsPetTypeAndAccessoryForThePlace) {
    const SetupCase& c = GetParam();
    MenuScene m;
    // An old hat stands in both places, so the None case passes only if SetupPet overwrites it
    // instead of leaving it alone.
    Game::CurrentAccessory = "TopHat";  // worn on the last visit
    Prefs().SetString("CurrentAccessory", "TopHat");
    StartUI* menu = m.Open();
    ASSERT_TRUE(menu);
    menu->currentPetIndex = c.pet;
    menu->currentAccIndex = c.accessory;
    // Drops the events recorded while the menu opened, so those counted below come from SetupPet.
    Analytics::ResetStatics();
    menu->SetupPet();
    const std::string pet = menu->Pets[static_cast<size_t>(c.pet)]->Name();
    EXPECT_EQ(Game::PetName, pet);
    EXPECT_EQ(Prefs().GetString("PetName"), pet);
    EXPECT_EQ(Game::CurrentPetType, c.type);
    EXPECT_EQ(Game::CurrentAccessory, c.recordedAccessory);
    EXPECT_EQ(Prefs().GetString("CurrentAccessory"), c.recordedAccessory);
    bool sawAccessoryEvent = false;
    for (const Analytics::Event& e : Analytics::Events()) sawAccessoryEvent |= e.data.count("CurrentAccessory") > 0;
    EXPECT_EQ(sawAccessoryEvent, c.accessoryEvent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupPetTest,
    ::testing::Values(SetupCase{"CatWithGlasses", 1, 3, Game::PetType::Cat, "Glasses", true},
                      SetupCase{"DogWithMoustache", 3, 4, Game::PetType::NotCat, "Moustache", true},
                      // Taking the hat off sticks: "None" is recorded, without an analytics event.
                      SetupCase{"NoneReplacesTheLastAccessory", 0, 0, Game::PetType::Cat, "None", false}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bw

namespace bw {
namespace {

TEST(MenuUnlockStore, APetBoughtWithCoinsStaysBoughtOnTheNextVisit) {
    MenuScene m;
    // Must follow the constructor of MenuScene, which installs the test's hooks, and come before
    // Open, which checks the locks.
    StartUI::ResetStatics();  // the game's own unlock store, not the test's
    PrefsCodec::SetBool("initialFreeCoinsGivenKey", true);
    IAPStoreManager::AddCoins(350);
    StartUI* menu = m.Open();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(m.Find("IAPPUnlockPanel").ActiveSelf()) << "Whiskers is free";
    m.Click("PetNextButton");  // Tabby, 300 coins in the scene
    ASSERT_TRUE(m.Find("IAPPUnlockPanel").ActiveSelf());
    EXPECT_EQ(m.TextOf("PriceText"), "300");
    m.Click("PlayButton");
    m.Click("BuyButtonPlaces");
    EXPECT_EQ(IAPStoreManager::GetNumCoins(), 50);
    EXPECT_TRUE(m.Find("SingleMultiPanel").ActiveSelf());

    // Forgets the purchases held in memory, so Tabby can be unlocked below only through what was
    // saved.
    IAPStoreManager::ResetStatics();  // a later run: the list comes back from saved progress
    Prefs().SetString("PetName", "Tabby");
    menu = m.Open();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->currentItemId, "pet_tabby");
    EXPECT_FALSE(m.Find("IAPPUnlockPanel").ActiveSelf());
    // No buy panel this time: Play leads straight on, and the 50 coins left from 350 - 300 stay as
    // they are.
    m.Click("PlayButton");
    EXPECT_TRUE(m.Find("SingleMultiPanel").ActiveSelf());
    EXPECT_EQ(IAPStoreManager::GetNumCoins(), 50);
}

}  // namespace
}  // namespace bw
