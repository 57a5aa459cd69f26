#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// The unlock store and the two balances, as statics over the current store. Balances are signed 32-bit ints
// under CoinsPrefsKey and DiamondsPrefsKey. Changes are computed in 64 bits and saturate at the int32 range, so
// a large gift cannot wrap a balance; Remove* has no lower bound (callers compare with GetNumCoins() first), so a
// balance may go negative. None of these saves the store; it is committed at the frame end like any write.
//
// As a component (on the start menu's scene object) its creation step loads the unlock list: LoadBoughtItems().
class IAPStoreManager : public Component {
  public:
    static constexpr std::string_view ItemsPurchasedPrefs = "ItemsPurchasedPrefs";
    static constexpr std::string_view PetPrefix = "pet_";
    static constexpr std::string_view PlacePrefix = "place_";
    static constexpr std::string_view AccsPrefix = "accs_";
    static constexpr std::string_view HousePurchaseItemPrefix = "HousePurchaseItem_";
    // Added to BoughtItems at creation when missing, in this order.
    static constexpr std::array<std::string_view, 4> cDefaultItems = {"pet_sammy", "place_beach", "place_house",
                                                                      "accs_none"};

    // Unlock ids; empty until the unlock store is created, then for the rest of the run.
    static std::vector<std::string> BoughtItems;

    static void AddCoins(int n);
    static void AddDiamonds(int n);
    static void RemoveCoins(int n);
    static void RemoveDiamonds(int n);
    static int GetNumCoins();
    static int GetNumDiamonds();

    // Every pet, accessory, place and house item is available.
    static bool CheckUnlocked(std::string_view itemId);
    // Records nothing.
    static void SaveUnlocked(std::string_view itemId);

    // The kept unlock list, for the start menu's priced pets and accessories: whether an id was bought (or is one
    // of the defaults), and recording a purchase in BoughtItems and under ItemsPurchasedPrefs. False when the
    // list could not be stored (the purchase then stays in BoughtItems for this run).
    static bool IsBought(std::string_view itemId);
    static bool KeepBought(std::string_view itemId);

    // The creation step: BoughtItems = the string array under ItemsPurchasedPrefs plus each missing default id
    // (not written back), then the dump.
    static void LoadBoughtItems();
    static void DumpBoughtItems();
    // Back to the start of a run: BoughtItems empty.
    static void ResetStatics();

    void OnCreate() override;
    static void Describe(ClassInfo<IAPStoreManager>& c);

  private:
    static void Change(std::string_view key, long long delta);
};

}  // namespace bw
