// StartUI: the achievements panel.
#include "frontend/StartUI.h"

namespace bw {

void StartUI::ShowAchievements() {
    ShowHideGameItems(false);
    if (SceneObject* panel = AchievementsPanel.Get()) panel->SetActive(true);
}

void StartUI::HideAchievements() {
    if (SceneObject* panel = AchievementsPanel.Get()) panel->SetActive(false);
    ShowHideGameItems(true);
}

}  // namespace bw
