/*
 * Keeps two currency balances in the preferences store, and a list of bought ids in memory with a
 * stored copy. Every balance change goes through Change, which reads, adds, clamps and writes
 * back. LoadBoughtItems has to run before KeepBought, which writes the whole list and would
 * otherwise replace the earlier purchases. CheckUnlocked does not consult that list.
 */
#include "level/IAPStoreManager.h"

#include "level/PrefsCodec.h"
#include "level/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace bw {

std::vector<std::string> IAPStoreManager::BoughtItems;

void IAPStoreManager::Change(std::string_view key, long long delta) {
    KeyValueStore& store = Prefs();
    long long balance = static_cast<long long>(store.GetInt(key, 0)) + delta;
    // A balance of 2147483600 plus 100 would pass the int range; it stops at 2147483647 instead,
    // and the cast below cannot change the value.
    balance = std::clamp<long long>(balance, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    store.SetInt(key, static_cast<int>(balance));
}

void IAPStoreManager::AddCoins(int n) { Change(PrefsKeys::CoinsPrefsKey, n); }
void IAPStoreManager::AddDiamonds(int n) { Change(PrefsKeys::DiamondsPrefsKey, n); }
// Widened before the sign is turned, because negating the lowest int would overflow.
void IAPStoreManager::RemoveCoins(int n) { Change(PrefsKeys::CoinsPrefsKey, -static_cast<long long>(n)); }
void IAPStoreManager::RemoveDiamonds(int n) { Change(PrefsKeys::DiamondsPrefsKey, -static_cast<long long>(n)); }

int IAPStoreManager::GetNumCoins() { return Prefs().GetInt(PrefsKeys::CoinsPrefsKey, 0); }
int IAPStoreManager::GetNumDiamonds() { return Prefs().GetInt(PrefsKeys::DiamondsPrefsKey, 0); }

bool IAPStoreManager::CheckUnlocked(std::string_view) { return true; }
void IAPStoreManager::SaveUnlocked(std::string_view) {}

bool IAPStoreManager::IsBought(std::string_view itemId) {
    return std::find(BoughtItems.begin(), BoughtItems.end(), itemId) != BoughtItems.end() ||
           std::find(cDefaultItems.begin(), cDefaultItems.end(), itemId) != cDefaultItems.end();
}

bool IAPStoreManager::KeepBought(std::string_view itemId) {
    if (!IsBought(itemId)) BoughtItems.emplace_back(itemId);
    // The list is written even when the id was already in it, so calling again retries a store
    // that failed.
    const bool stored = PrefsCodec::SetStringArray(ItemsPurchasedPrefs, BoughtItems);
    if (!stored) Log::Warning("The unlock list could not be stored; " + std::string(itemId) + " is kept for this run");
    return stored;
}

void IAPStoreManager::LoadBoughtItems() {
    BoughtItems = PrefsCodec::GetStringArray(ItemsPurchasedPrefs);
    for (std::string_view id : cDefaultItems) {
        if (std::find(BoughtItems.begin(), BoughtItems.end(), id) == BoughtItems.end()) {
            // Added in memory only; the next KeepBought stores them along with the purchase.
            BoughtItems.emplace_back(id);
        }
    }
    DumpBoughtItems();
}

void IAPStoreManager::DumpBoughtItems() {
    Log::Info("-----DumpBoughtItems-----");
    for (const std::string& id : BoughtItems) {
        Log::Info(id);
    }
    Log::Info("-----DumpBoughtItems-----");
}

void IAPStoreManager::ResetStatics() { BoughtItems.clear(); }

void IAPStoreManager::OnCreate() { LoadBoughtItems(); }

void IAPStoreManager::Describe(ClassInfo<IAPStoreManager>&) {}

}  // namespace bw
