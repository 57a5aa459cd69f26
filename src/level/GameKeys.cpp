/*
 * Turns the back and confirm presses into panel actions, checked every frame. At most one panel
 * reacts to a press, in a fixed order: the tutorial first, then the level-unlocked, mission and
 * time-trial panels, and only with none of them up does the pause panel open. OpenPausePanel
 * stores the new panel in mPausePanel, which HandlePanelKeys tests so that a second one is not
 * stacked on it.
 */
#include "level/Game.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/Canvas.h"

namespace bw {

namespace {

bool IsUp(const Ref<SceneObject>& object) {
    const SceneObject* o = object.Get();
    return o && o->ActiveInHierarchy();
}

}  // namespace

void Game::OnFrame() { HandlePanelKeys(); }

SceneObject* Game::HandlePanelKeys() {
    const Input* input = GetEngine().GetSubsystem<Input>();
    if (!input) return nullptr;
    // Escape on a keyboard, the back key on a phone, Start on a pad (content/input/bindings.txt).
    const bool escape = input->BackPressed();
    // While the tutorial is up this branch returns even without a press, so the game cannot be
    // paused over it.
    if (IsUp(TutorialPanel)) {
        if (escape || input->Record().Pressed("Confirm")) StartGameFromTutorial();
        return nullptr;
    }
    if (!escape || mPausePanel) return nullptr;
    if (IsUp(LevelUnlockedPanel)) {
        HideLevelUnlockPanel();
    } else if (IsUp(MissionPanel)) {
        HideMissionPanel();
    } else if (IsUp(TimeTrialPanel)) {
        HideTimeTrial();
    } else if (GetEngine().GetTime().TimeScale() > 0.0f) {
        // Time already standing still means a load or another panel owns the screen.
        return OpenPausePanel();
    }
    return nullptr;
}

SceneObject* Game::OpenPausePanel() {
    if (PausePanelTemplate.empty()) return nullptr;
    SceneObject* hud = nullptr;
    if (SceneObject* tutorial = TutorialPanel.Get()) hud = tutorial->Parent();
    if (!hud) {
        if (Canvas* canvas = GetScene().FindComponent<Canvas>()) hud = &canvas->Object();
    }
    if (!hud) {
        Log::Warning("Game: no HUD canvas for the pause panel");
        return nullptr;
    }
    SceneObject* panel = Instantiate(GetScene(), PausePanelTemplate, hud);
    // A failed instantiation clears the reference, so the next press can try again.
    mPausePanel = panel ? Ref<SceneObject>(panel) : Ref<SceneObject>();
    return panel;
}

}  // namespace bw
