/*
 * Passes coin and diamond gains to IAPStoreManager, then runs one shared follow-up for texts and
 * sound. The texts are rebuilt from the store's balances, not from a count kept here.
 */
#include "level/CoinsManager.h"

#include "level/Game.h"
#include "level/IAPStoreManager.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/Text.h"

#include <string>

namespace bw {

void CoinsManager::OnStart() { UpdateCoinsText(); }

void CoinsManager::UpdateCoinsText() {
    if (Text* coins = CoinsText.Get()) coins->SetText(std::to_string(IAPStoreManager::GetNumCoins()));
    if (Text* diamonds = DiamondsText.Get()) diamonds->SetText(std::to_string(IAPStoreManager::GetNumDiamonds()));
}

// Call this after the balance has changed, because the refreshed texts read it back. The sound
// plays even when updateCoinsUI is false.
void CoinsManager::Collected(bool updateCoinsUI) {
    if (updateCoinsUI) UpdateCoinsText();
    if (Game* game = Game::Instance.Get()) game->PlayCoinCollectSound();
}

void CoinsManager::AddCoins(int numCoins, bool updateCoinsUI) {
    IAPStoreManager::AddCoins(numCoins);
    Collected(updateCoinsUI);
}

void CoinsManager::AddDiamond(const glm::vec3& position, bool updateCoinsUI) {
    AddDiamond(updateCoinsUI);
    Game* game = Game::Instance.Get();
    // The effect is optional: without a controller or a template name the diamond has still been
    // paid above.
    if (game && !game->DiamondParticleTemplate.empty()) {
        Instantiate(GetScene(), game->DiamondParticleTemplate, position);
    }
}

void CoinsManager::AddDiamond(bool updateCoinsUI) {
    IAPStoreManager::AddDiamonds(1);
    Collected(updateCoinsUI);
}

void CoinsManager::Describe(ClassInfo<CoinsManager>& c) {
    c.Field("CoinsText", &CoinsManager::CoinsText);
    c.Field("DiamondsText", &CoinsManager::DiamondsText);
    c.Operation("UpdateCoinsText", &CoinsManager::UpdateCoinsText);
}

}  // namespace bw
