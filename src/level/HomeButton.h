#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string_view>

namespace bw {

class Text;

// The way home from a place: the button (with an advert) or the device's back key (without one) goes, a moment
// later, to the loading scene, which unloads the place and opens the start menu.
class HomeButton : public Component {
  public:
    static constexpr std::string_view LoadingSceneName = "Loading";
    static constexpr float cClickDelay = 0.25f;
    static constexpr float cBackKeyDelay = 0.5f;

    Ref<Text> LoadLevelLabel;  // the scene's "LoadingLabel", found on creation
    // Whether the back key goes home too; off where Escape means something else (the pause panel's button).
    bool BackKey = true;

    void OnCreate() override;
    void OnFrame() override;

    // Game time back to normal, an interstitial advert when the scene has the advert front, home in 0.25 s.
    void OnClick();
    // Loads the loading scene in the background, the label counting "Loading N%".
    void LoadHome();

    static void Describe(ClassInfo<HomeButton>& c);

  private:
    bool mGoingHome = false;  // a second press or key while on the way does not start another load
};

}  // namespace bw
