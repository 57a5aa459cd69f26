/*
 * Pays one diamond through the level controller's CoinsManager and then removes its object, which
 * goes unpaid when either is absent.
 */
#include "level/Diamond.h"

#include "level/Coin.h"
#include "level/CoinsManager.h"
#include "level/Game.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace bw {

void Diamond::OnTriggerEnter(Collider& other) {
    if (mCollected || !other.Object().CompareTag(Coin::PlayerTag)) return;
    // Set first, so a further contact before the removal is ignored.
    mCollected = true;
    Log::Info("Add Diamond");
    if (Game* game = Game::Instance.Get()) {
        if (CoinsManager* coins = game->CoinsManager.Get()) coins->AddDiamond(GetTransform().Position(), true);
    }
    GetScene().Destroy(Object());
}

void Diamond::Describe(ClassInfo<Diamond>&) {}

}  // namespace bw
