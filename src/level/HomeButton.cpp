#include "level/HomeButton.h"

#include "level/GameExtensions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace bw {

void HomeButton::OnCreate() {
    if (SceneObject* label = GetScene().Find("LoadingLabel", true)) LoadLevelLabel = label->GetComponent<Text>();
}

void HomeButton::OnClick() {
    if (mGoingHome) return;
    mGoingHome = true;
    GetEngine().GetTime().SetTimeScale(1.0f);
    GameExtensions::CallSceneFront(GetScene(), "AdMediation", "ShowInterstitalAd", CallArg{true});
    Invoke("LoadHome", cClickDelay);
}

void HomeButton::OnFrame() {
    const Input* input = GetEngine().GetSubsystem<Input>();
    if (mGoingHome || !BackKey || !input || !input->BackPressed()) return;
    mGoingHome = true;
    GetEngine().GetTime().SetTimeScale(1.0f);
    Invoke("LoadHome", cBackKeyDelay);
}

void HomeButton::LoadHome() { StartRoutine(LoadRoutine()); }

Routine HomeButton::LoadRoutine() {
    Engine& engine = GetEngine();
    const std::string scene(LoadingSceneName);
    std::shared_ptr<LoadOperation> load = engine.LoadSceneInBackground(scene);
    while (!load->IsDone()) {
        if (Text* label = LoadLevelLabel.Get()) {
            label->Object().SetActive(true);
            label->SetText("Loading " + std::to_string(static_cast<int>(load->Progress() * 100.0f)) + "%");
        }
        co_await NextFrame{};
    }
    if (load->Failed()) {
        Log::Error("HomeButton: the scene \"" + scene + "\" could not be loaded; staying in " + GetScene().Name());
        if (Text* label = LoadLevelLabel.Get()) label->Object().SetActive(false);
        mGoingHome = false;
    }
}

void HomeButton::Describe(ClassInfo<HomeButton>& c) {
    c.Field("LoadLevelLabel", &HomeButton::LoadLevelLabel);
    c.Field("BackKey", &HomeButton::BackKey);
    c.Operation("OnClick", &HomeButton::OnClick);
    c.Operation("LoadHome", &HomeButton::LoadHome);
}

}  // namespace bw
