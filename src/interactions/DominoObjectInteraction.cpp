/*
 * Runs a timed sequence as a coroutine: a press sets mFalling, resolves the two controls and
 * starts Topple(), which hides them, tips the pieces in list order and ends in Complete().
 * mFalling is never cleared, so a component runs its sequence once.
 */
#include "interactions/DominoObjectInteraction.h"

#include "interactions/ObjectEffectSupport.h"
#include "level/Game.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tween.h"

namespace bw {

namespace {

const glm::vec3 cTipAxis(-10.0f, 0.0f, 0.0f);

}  // namespace

void DominoObjectInteraction::HandleInteraction() {
    if (mFalling || IsDestroyed()) return;
    mFalling = true;
    FindControls();
    StartRoutine(Topple());
}

Routine DominoObjectInteraction::Topple() {
    ObjectEffect::SetActive(JoyStick, false);
    ObjectEffect::SetActive(JumpButton, false);
    for (size_t i = 0; i < DominoObjects.size(); ++i) {
        // Re-read each time: the list is scene data and an entry may have gone while the previous one fell.
        if (SceneObject* piece = DominoObjects[i].Get()) Tween::RotateBy(*piece, cTipAxis, Angle, TimePerFall);
        // The wait runs for an empty entry too, so the length of the sequence depends only on the
        // list: three entries at 0.5 s take 1.5 s.
        co_await WaitSeconds(TimePerFall);
    }
    Complete();
}

void DominoObjectInteraction::Complete() {
    ObjectEffect::SetActive(JoyStick, true);
    ObjectEffect::SetActive(JumpButton, true);
    HandleFollowOnInteraction();
    // Goes last, after the follow-on has been started from this component.
    GetScene().Destroy(*this);
}

void DominoObjectInteraction::FindControls() {
    if (!JoyStick) JoyStick = GetScene().Find(JoystickName, true);
    if (!JumpButton) {
        if (Game* game = Game::Instance.Get()) JumpButton = game->JumpButton;
    }
}

void DominoObjectInteraction::Describe(ClassInfo<DominoObjectInteraction>& c) {
    c.Base<Interaction>();
    c.Field("DominoObjects", &DominoObjectInteraction::DominoObjects);
    c.Field("TimePerFall", &DominoObjectInteraction::TimePerFall);
    c.Field("Angle", &DominoObjectInteraction::Angle);
    c.Field("JoyStick", &DominoObjectInteraction::JoyStick);
    c.Field("JumpButton", &DominoObjectInteraction::JumpButton);
    c.Operation("Complete", &DominoObjectInteraction::Complete);
}

}  // namespace bw
