/*
 * Shows and changes the player's coins and diamonds in a multiplayer scene. The component holds no
 * balance of its own: the add methods go through IAPStoreManager, and UpdateCoinsUI reads the
 * amounts from the key-value store when a redraw is asked for.
 */
#include "multiplayer/CoinsManagerMultiplayer.h"

#include "level/IAPStoreManager.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"

#include <string>

namespace bw {

void CoinsManagerMultiplayer::Describe(ClassInfo<CoinsManagerMultiplayer>& c) {
    c.Operation("UpdateCoinsUI", &CoinsManagerMultiplayer::UpdateCoinsUI);
}

void CoinsManagerMultiplayer::OnStart() { UpdateCoinsUI(); }

void CoinsManagerMultiplayer::UpdateCoinsUI() {
    KeyValueStore& store = KeyValueStore::Current();
    auto show = [&](std::string_view labelName, std::string_view key) {
        // A missing label or Text is skipped, and a key not yet stored shows 0.
        if (SceneObject* o = GetScene().Find(labelName, true))
            if (Text* text = o->GetComponent<Text>()) text->SetText(std::to_string(store.GetInt(key, 0)));
    };
    show(CoinsLabelName, CoinsPrefsKey);
    show(DiamondsLabelName, DiamondsPrefsKey);
}

void CoinsManagerMultiplayer::AddCoins(int numCoins, bool updateCoinsUI) {
    IAPStoreManager::AddCoins(numCoins);  // saturates at the int range
    if (updateCoinsUI) UpdateCoinsUI();
    // Played whether or not the labels were redrawn; with no owned pet registered there is no
    // sound.
    if (MultiplayerGame* game = MultiplayerGame::Instance.Get()) game->PlayCoinCollectSound();
}

void CoinsManagerMultiplayer::AddDiamonds(bool updateCoinsUI) {
    IAPStoreManager::AddDiamonds(1);
    if (updateCoinsUI) UpdateCoinsUI();
    if (MultiplayerGame* game = MultiplayerGame::Instance.Get()) game->PlayCoinCollectSound();
}

}  // namespace bw
