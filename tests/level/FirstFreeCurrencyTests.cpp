/*
 * Tests the one-time starting gift of 400 coins and 5 diamonds, and the spelling of prefixed save
 * keys. The cases write a saved state, call GiveIfDue, and compare its result with the balances,
 * the stored flag and the log.
 */
#include "FreshPrefs.h"
#include "level/FirstFreeCurrency.h"
#include "level/IAPStoreManager.h"
#include "level/PrefsCodec.h"
#include "level/PrefsKeys.h"

#include <string>

namespace bw {
namespace {

using test::FreshPrefs;

struct GiftCase {
    const char* name;
    bool alreadyGiven;
    int coins;
    int diamonds;
    bool gives;
};

// FreshPrefs already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class FirstFreeCurrencyGift : public FreshPrefs, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(FirstFreeCurrencyGift, GoesOnlyToAPlayerWithNothingAndNoGiftYet) {
    const GiftCase& c = GetParam();
    if (c.alreadyGiven) PrefsCodec::SetBool("initialFreeCoinsGivenKey", true);
    // A zero isn't written, so a new player is one whose key is absent.
    if (c.coins != 0) Prefs().SetInt("CoinsPrefsKey", c.coins);
    if (c.diamonds != 0) Prefs().SetInt("DiamondsPrefsKey", c.diamonds);

    EXPECT_EQ(FirstFreeCurrency::GiveIfDue(), c.gives);
    // "NewPlayer" ends at 0 + 400 coins, while "InDebt" stays at -5: a balance below zero also
    // rules out the gift.
    EXPECT_EQ(IAPStoreManager::GetNumCoins(), c.coins + (c.gives ? 400 : 0));
    EXPECT_EQ(IAPStoreManager::GetNumDiamonds(), c.diamonds + (c.gives ? 5 : 0));
    EXPECT_EQ(PrefsCodec::GetBool("initialFreeCoinsGivenKey"), c.alreadyGiven || c.gives);
    EXPECT_EQ(log.Contains(LogLevel::Info, "Giving intial free coins : 400"), c.gives);
    EXPECT_EQ(log.Contains(LogLevel::Info, "Giving intial free diamonds : 5"), c.gives);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstFreeCurrencyGift,
                         ::testing::Values(GiftCase{"NewPlayer", false, 0, 0, true},
                                           GiftCase{"AlreadyGiven", true, 0, 0, false},
                                           GiftCase{"HasCoins", false, 10, 0, false},
                                           GiftCase{"HasDiamonds", false, 0, 1, false},
                                           GiftCase{"InDebt", false, -5, 0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Spending everything brings both balances back to zero, so only the stored flag can prevent a
// second gift.
TEST_F(FreshPrefs, TheGiftIsGivenOnce) {
    EXPECT_TRUE(FirstFreeCurrency::GiveIfDue());
    IAPStoreManager::RemoveCoins(400);
    IAPStoreManager::RemoveDiamonds(5);
    EXPECT_FALSE(FirstFreeCurrency::GiveIfDue());
    EXPECT_EQ(IAPStoreManager::GetNumCoins(), 0);
}

TEST(PrefsKeys, PrefixedKeysAreSpelledAsTheGameDataExpects) {
    EXPECT_EQ(PrefsKeys::LevelProgress("Beach"), "level_progress_Beach");
    EXPECT_EQ(PrefsKeys::Achievement("FirstJump"), "quillmoor_FirstJump");
    // This key lowers the case of the name, while the other three keep it.
    EXPECT_EQ(PrefsKeys::AnimalUnlocked("Sammy"), "animal_unlocked_sammy");
    EXPECT_EQ(PrefsKeys::HousePurchaseItemCurrent("Sofa"), "HousePurchaseItemCurrent_Sofa");
}

}  // namespace
}  // namespace bw
