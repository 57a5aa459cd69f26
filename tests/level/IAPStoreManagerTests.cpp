/*
 * Checks the coin and diamond balances and the list of owned items, which are kept in the
 * preferences. The static balance operations read and write one integer per currency, while
 * LoadBoughtItems turns the stored string array into the static BoughtItems list and adds the
 * default ids in memory only. CheckUnlocked and SaveUnlocked stand apart from that list: the first
 * says yes to the ids tried here and the second stores nothing. Every fixture builds on
 * FreshPrefs, which also supplies the log.
 */
#include "FreshPrefs.h"
#include "level/IAPStoreManager.h"
#include "level/PrefsCodec.h"

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace bw {
namespace {

using test::FreshPrefs;
using Strings = std::vector<std::string>;

// The operation is a plain function pointer, so one test body covers adding and removing for both
// currencies. An empty before means that the key does not exist yet.
struct BalanceCase {
    const char* name;
    void (*op)(int);
    const char* key;
    std::optional<int> before;
    int n;
    int after;
};

// FreshPrefs is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base class.
class Balances : public FreshPrefs, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(Balances, ChangeTheStoredBalanceSaturatingAtTheInt32Range) {
    const BalanceCase& c = GetParam();
    if (c.before) Prefs().SetInt(c.key, *c.before);
    c.op(c.n);
    // The fallback 12345 is not the expected result of any row, so an operation that failed to
    // write its key cannot pass by accident.
    EXPECT_EQ(Prefs().GetInt(c.key, 12345), c.after);
}

constexpr const char* cCoins = "CoinsPrefsKey";
constexpr const char* cDiamonds = "DiamondsPrefsKey";

// Debt is allowed: 5 - 10 gives -5. Only the integer limits clamp, so INT_MAX - 5 + 25 stays at
// INT_MAX. Removing INT_MIN from 0 would give 2147483648, one more than INT_MAX, and also clamps;
// INT_MIN has no positive counterpart in an int, so removal cannot simply add the negated amount.
INSTANTIATE_TEST_SUITE_P(
    Cases, Balances,
    ::testing::Values(
        BalanceCase{"AddCoinsToNoBalance", IAPStoreManager::AddCoins, cCoins, std::nullopt, 25, 25},
        BalanceCase{"AddCoins", IAPStoreManager::AddCoins, cCoins, 400, 25, 425},
        BalanceCase{"RemoveCoinsBelowZero", IAPStoreManager::RemoveCoins, cCoins, 5, 10, -5},
        BalanceCase{"RemoveCoinsFromNoBalance", IAPStoreManager::RemoveCoins, cCoins, std::nullopt, 3, -3},
        BalanceCase{"AddCoinsSaturatesAtTheMaximum", IAPStoreManager::AddCoins, cCoins, INT_MAX - 5, 25, INT_MAX},
        BalanceCase{"AddCoinsOfTheMaximumToTheMaximum", IAPStoreManager::AddCoins, cCoins, INT_MAX, INT_MAX, INT_MAX},
        BalanceCase{"RemoveCoinsSaturatesAtTheMinimum", IAPStoreManager::RemoveCoins, cCoins, INT_MIN + 1, 10, INT_MIN},
        BalanceCase{"RemoveCoinsOfTheMinimum", IAPStoreManager::RemoveCoins, cCoins, 0, INT_MIN, INT_MAX},
        BalanceCase{"AddDiamonds", IAPStoreManager::AddDiamonds, cDiamonds, 5, 1, 6},
        BalanceCase{"AddDiamondsSaturatesAtTheMaximum", IAPStoreManager::AddDiamonds, cDiamonds, INT_MAX, 1, INT_MAX},
        BalanceCase{"RemoveDiamondsBelowZero", IAPStoreManager::RemoveDiamonds, cDiamonds, 1, 4, -3}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(FreshPrefs, BalancesReadZeroWhenAbsentAndTheStoredValueOtherwise) {
    EXPECT_EQ(IAPStoreManager::GetNumCoins(), 0);
    EXPECT_EQ(IAPStoreManager::GetNumDiamonds(), 0);
    // A negative balance is read back as it stands and not raised to zero, in keeping with
    // removals that go below zero.
    Prefs().SetInt("CoinsPrefsKey", -7);
    Prefs().SetInt("DiamondsPrefsKey", 9);
    EXPECT_EQ(IAPStoreManager::GetNumCoins(), -7);
    EXPECT_EQ(IAPStoreManager::GetNumDiamonds(), 9);
}

TEST_F(FreshPrefs, EveryItemIsUnlockedAndSavingAnUnlockRecordsNothing) {
    // The ids include unknown ones and an empty one, so the answer cannot depend on a list of
    // known items.
    for (const char* id : {"pet_sammy", "pet_unknown", "place_moon", "accs_hat", "HousePurchaseItem_sofa", ""}) {
        EXPECT_TRUE(IAPStoreManager::CheckUnlocked(id)) << id;
        IAPStoreManager::SaveUnlocked(id);
    }
    EXPECT_FALSE(Prefs().HasKey("ItemsPurchasedPrefs"));
    // BoughtItems is static, so this also relies on the list being empty when the test begins.
    EXPECT_TRUE(IAPStoreManager::BoughtItems.empty());
}

// An empty optional means that the key is absent, while an empty list is stored under the key.
// Both must yield the defaults, but only the second has a key afterwards.
struct UnlockCase {
    const char* name;
    std::optional<Strings> stored;
    Strings expected;
};

class UnlockDefaults : public FreshPrefs, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockDefaults, CreationAddsTheMissingDefaultIdsInOrderWithoutWritingThemBack) {
    const UnlockCase& c = GetParam();
    if (c.stored) PrefsCodec::SetStringArray("ItemsPurchasedPrefs", *c.stored);
    // Keeps the raw stored text, so any write during loading shows up even if it would decode to
    // the same list. For an absent key the HasKey check does that work.
    const std::string storedText = Prefs().GetString("ItemsPurchasedPrefs");
    IAPStoreManager::LoadBoughtItems();
    EXPECT_EQ(IAPStoreManager::BoughtItems, c.expected);
    EXPECT_EQ(Prefs().GetString("ItemsPurchasedPrefs"), storedText);
    EXPECT_EQ(Prefs().HasKey("ItemsPurchasedPrefs"), c.stored.has_value());
}

// Stored ids keep their places and missing defaults follow in their fixed order. In SomePresent,
// place_beach is already there, so pet_sammy, place_house and accs_none are appended after pet_rex
// and nothing appears twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockDefaults,
    ::testing::Values(UnlockCase{"Absent", std::nullopt, {"pet_sammy", "place_beach", "place_house", "accs_none"}},
                      UnlockCase{"Empty", Strings{}, {"pet_sammy", "place_beach", "place_house", "accs_none"}},
                      UnlockCase{"SomePresent",
                                 Strings{"place_beach", "pet_rex"},
                                 {"place_beach", "pet_rex", "pet_sammy", "place_house", "accs_none"}},
                      UnlockCase{"AllPresentInAnotherOrder",
                                 Strings{"accs_none", "place_house", "place_beach", "pet_sammy"},
                                 {"accs_none", "place_house", "place_beach", "pet_sammy"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(FreshPrefs, CreationDumpsTheBoughtItemsBetweenTwoMarkerLines) {
    PrefsCodec::SetStringArray("ItemsPurchasedPrefs", Strings{"pet_rex"});
    // Cleared after the list is stored, so only lines logged by LoadBoughtItems are compared.
    log.Clear();
    IAPStoreManager::LoadBoughtItems();
    std::vector<std::string> lines;
    for (const LogLine& line : log.Lines()) lines.push_back(line.text);
    // The whole log is compared, so no extra line may appear. The defaults stand between the
    // markers, which shows that the dump runs after they are added.
    EXPECT_EQ(lines, (Strings{"-----DumpBoughtItems-----", "pet_rex", "pet_sammy", "place_beach", "place_house",
                              "accs_none", "-----DumpBoughtItems-----"}));
}

TEST_F(FreshPrefs, ACorruptUnlockListGivesTheDefaultsAndTheCorruptFileError) {
    Prefs().SetString("ItemsPurchasedPrefs", "garbage");
    IAPStoreManager::LoadBoughtItems();
    EXPECT_EQ(IAPStoreManager::BoughtItems, (Strings{"pet_sammy", "place_beach", "place_house", "accs_none"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Corrupt preference file for ItemsPurchasedPrefs"));
    // The unreadable text is left in the store: falling back to the defaults must not overwrite
    // it.
    EXPECT_EQ(Prefs().GetString("ItemsPurchasedPrefs"), "garbage");
}

}  // namespace
}  // namespace bw
