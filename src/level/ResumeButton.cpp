/*
 * Hides LevelUnlockedPanel and sets the time scale to 1; an unset panel is skipped and time still
 * resumes.
 */
#include "level/ResumeButton.h"

#include "platform/core/Engine.h"

namespace bw {

void ResumeButton::OnClick() {
    if (SceneObject* panel = LevelUnlockedPanel.Get()) panel->SetActive(false);
    GetEngine().GetTime().SetTimeScale(1.0f);
}

void ResumeButton::Describe(ClassInfo<ResumeButton>& c) {
    c.Field("LevelUnlockedPanel", &ResumeButton::LevelUnlockedPanel);
    c.Operation("OnClick", &ResumeButton::OnClick);
}

}  // namespace bw
