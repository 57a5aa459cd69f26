#include "modes/TutorialGame.h"

#include "frontend/StartUI.h"
#include "level/Game.h"
#include "modes/TutorialTimer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/QualitySettings.h"

namespace bw {

Ref<TutorialGame> TutorialGame::Instance;

void TutorialGame::ResetStatics() { Instance = nullptr; }

void TutorialGame::OnCreate() {
    Instance = Ref<TutorialGame>(*this);
    // The tutorial is always played alone, whatever the last launch was (a survival game would otherwise hide
    // its props and skip storing that the tutorial was seen).
    StartUI::GameType = StartUI::GameTypeMode::SinglePlayer;
}

void TutorialGame::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void TutorialGame::OnStart() {
    if (SceneObject* panel = TutorialUIPanel.Get()) panel->SetActive(true);
    QualitySettings::SetShadows(ShadowQuality::HardOnly);
}

int TutorialGame::RunSeconds() {
    // The menu that launched the tutorial has ended by now; what it left in its statics says whether it ran.
    if (!StartUI::Started) return cLongRunSeconds;
    return StartUI::ShowPreTutorialAd ? cLongRunSeconds : cShortRunSeconds;
}

void TutorialGame::StartTimeTrial() {
    const int seconds = RunSeconds();
    if (SceneObject* panel = TimerPanel.Get()) panel->SetActive(true);
    SceneObject* label = TimerLabel.Get();
    if (!label) {
        Log::Warning("TutorialGame: no TimerLabel to run the countdown on");
        return;
    }
    label->SetActive(true);
    TutorialTimer* timer = label->GetComponentInChildren<TutorialTimer>(true);
    if (!timer) {
        Log::Warning("TutorialGame: no TutorialTimer in " + label->Name());
        return;
    }
    timer->secondsLeft = seconds;
    timer->StartTimer();
}

void TutorialGame::HideInstructions() {
    if (SceneObject* panel = TutorialUIPanel.Get()) panel->SetActive(false);
}

void TutorialGame::SkipTutorial() {
    if (mLeaving) return;
    mLeaving = true;
    StartUI::SkipStartPanel = true;
    Engine& engine = GetEngine();
    engine.GetTime().SetTimeScale(1.0f);
    if (Game* game = Game::Instance.Get()) {
        game->LoadLevel(LoadingSceneName, true);
        return;
    }
    // A tutorial room without a level controller still leads out.
    engine.GetTime().SetTimeScale(0.0f);
    engine.LoadSceneInBackground(LoadingSceneName);
}

void TutorialGame::Describe(ClassInfo<TutorialGame>& c) {
    c.Field("TutorialUIPanel", &TutorialGame::TutorialUIPanel);
    c.Field("TimerPanel", &TutorialGame::TimerPanel);
    c.Field("TimerLabel", &TutorialGame::TimerLabel);
    c.Operation("SkipTutorial", &TutorialGame::SkipTutorial);
    c.Operation("StartTimeTrial", &TutorialGame::StartTimeTrial);
    c.Operation("HideInstructions", &TutorialGame::HideInstructions);
}

}  // namespace bw
