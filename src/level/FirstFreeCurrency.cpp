/*
 * Grants the starting balances once, judging by a stored flag and the two current balances.
 */
#include "level/FirstFreeCurrency.h"

#include "level/IAPStoreManager.h"
#include "level/PrefsCodec.h"
#include "level/PrefsKeys.h"
#include "platform/core/Log.h"

#include <string>

namespace bw {

bool FirstFreeCurrency::GiveIfDue() {
    if (PrefsCodec::GetBool(PrefsKeys::initialFreeCoinsGivenKey) || IAPStoreManager::GetNumCoins() != 0 ||
        IAPStoreManager::GetNumDiamonds() != 0) {
        return false;
    }
    Log::Info("Giving intial free coins : " + std::to_string(StartNumCoins));
    Log::Info("Giving intial free diamonds : " + std::to_string(StartNumDiamonds));
    // The flag is what refuses a second gift: a player who spends all 400 coins and 5 diamonds is
    // back at two zero balances.
    PrefsCodec::SetBool(PrefsKeys::initialFreeCoinsGivenKey, true);
    IAPStoreManager::AddCoins(StartNumCoins);
    IAPStoreManager::AddDiamonds(StartNumDiamonds);
    return true;
}

}  // namespace bw
