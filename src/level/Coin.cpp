/*
 * Pays a touched coin out through Game::Instance and its CoinsManager, then destroys the coin's
 * object; if either is absent the coin still disappears, unpaid.
 */
#include "level/Coin.h"

#include "level/CoinsManager.h"
#include "level/Game.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

#include <string>

namespace bw {

void Coin::OnTriggerEnter(Collider& other) {
    if (mCollected || !other.Object().CompareTag(PlayerTag)) return;
    // Set before paying, so another contact arriving before the object is gone stops at the check
    // above.
    mCollected = true;
    Log::Info("Add Coins " + std::to_string(CoinValue));
    if (Game* game = Game::Instance.Get()) {
        if (CoinsManager* coins = game->CoinsManager.Get()) coins->AddCoins(CoinValue, true);
    }
    GetScene().Destroy(Object());
}

void Coin::Describe(ClassInfo<Coin>& c) { c.Field("CoinValue", &Coin::CoinValue); }

}  // namespace bw
