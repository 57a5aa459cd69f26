#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>
#include <string_view>

namespace bw {

// A doorway: when the pet's root "CharController" bumps into it, the place shows its loading label and, a
// moment later, switches to SceneName at once. Going "Outside" earns the go-outside achievement first.
class ChangeScene : public Component {
  public:
    static constexpr std::string_view OutsideSceneName = "Outside";
    static constexpr std::string_view GoOutsideAchievement = "achievementGoOutside";
    static constexpr std::string_view LoadingText = "LOADING - PLEASE WAIT...";
    static constexpr float cLoadDelay = 0.25f;

    std::string SceneName;

    void OnContactEnter(const Contact& contact) override;
    // Switches to SceneName now (not in the background).
    void LoadLevel();

    static void Describe(ClassInfo<ChangeScene>& c);

  private:
    bool mLeaving = false;  // one touch leaves; more contacts on the way do not queue more loads
};

}  // namespace bw
