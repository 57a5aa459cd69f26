#pragma once

#include "frontend/StartUI.h"
#include "support/GameSceneContext.h"

#include <set>
#include <string>
#include <string_view>

namespace bw::test {

// The start menu as a player meets it: the scene VavEzoStart on a fresh store, with helpers to press its buttons,
// an unlock store that keeps unlocks (Lock makes an id locked until it is bought), and stand-ins for the scenes
// a launch loads, so launches are quick and the menu's own content is what is tested.
class MenuScene : public GameSceneContext {
  public:
    MenuScene();

    // Loads the menu and runs its start step; null (and a failed test) when it does not load.
    StartUI* Open();
    StartUI* Menu();

    // Clicks the UI button on the object of that name (it must be active).
    void Click(std::string_view button);
    // Scenes a launch may reach, each an empty stand-in.
    void Ship(std::string_view scene);
    void Lock(std::string_view id) { mLocked.insert(std::string(id)); }
    const std::set<std::string>& Saved() const { return mSaved; }
    // Interstitial adverts asked of the scene's advert front, when AddAdvertFront made one.
    void AddAdvertFront();
    static int AdvertRequests();

    std::string TextOf(std::string_view object);

  private:
    std::set<std::string> mLocked;
    std::set<std::string> mSaved;
};

}  // namespace bw::test
