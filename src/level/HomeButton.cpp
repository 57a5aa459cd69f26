/*
 * Takes the player home from a click or the back key. Both paths raise mGoingHome, restore the
 * time scale and schedule LoadHome; the flag then blocks further presses until a failed load
 * lowers it.
 */
#include "level/HomeButton.h"

#include "level/GameExtensions.h"
#include "level/SceneFlow.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace bw {

void HomeButton::OnCreate() {
    if (SceneObject* label = GetScene().Find("LoadingLabel", true)) LoadLevelLabel = label->GetComponent<Text>();
}

void HomeButton::OnClick() {
    if (mGoingHome) return;
    // Raised now and not in LoadHome, so a second click during the 0.25 s wait cannot schedule
    // another load.
    mGoingHome = true;
    GetEngine().GetTime().SetTimeScale(1.0f);
    GameExtensions::CallSceneFront(GetScene(), "AdMediation", "ShowInterstitalAd", CallArg{true});
    Invoke("LoadHome", cClickDelay);
}

void HomeButton::OnFrame() {
    const Input* input = GetEngine().GetSubsystem<Input>();
    // BackPressed is asked last, once the button is idle, the key is enabled and an input
    // subsystem exists.
    if (mGoingHome || !BackKey || !input || !input->BackPressed()) return;
    mGoingHome = true;
    GetEngine().GetTime().SetTimeScale(1.0f);
    Invoke("LoadHome", cBackKeyDelay);
}

void HomeButton::LoadHome() {
    // Staying after a failed load: the button works again.
    StartRoutine(SceneFlow::LoadInBackground(GetEngine(), std::string(LoadingSceneName), LoadLevelLabel, "HomeButton",
                                             [this] { mGoingHome = false; }));
}

void HomeButton::Describe(ClassInfo<HomeButton>& c) {
    c.Field("LoadLevelLabel", &HomeButton::LoadLevelLabel);
    c.Field("BackKey", &HomeButton::BackKey);
    c.Operation("OnClick", &HomeButton::OnClick);
    c.Operation("LoadHome", &HomeButton::LoadHome);
}

}  // namespace bw
