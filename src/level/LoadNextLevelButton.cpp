/*
 * Hands a click to the live Game's LoadNextLevel; in a scene without a Game the click only logs a
 * warning.
 */
#include "level/LoadNextLevelButton.h"

#include "level/Game.h"
#include "platform/core/Log.h"

namespace bw {

void LoadNextLevelButton::OnClick() {
    if (Game* game = Game::Instance.Get()) {
        game->LoadNextLevel();
    } else {
        Log::Warning("LoadNextLevelButton: this scene has no level controller to load the next level");
    }
}

void LoadNextLevelButton::Describe(ClassInfo<LoadNextLevelButton>& c) {
    c.Operation("OnClick", &LoadNextLevelButton::OnClick);
}

}  // namespace bw
