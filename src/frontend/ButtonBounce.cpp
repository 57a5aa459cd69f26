#include "frontend/ButtonBounce.h"

#include "platform/anim/Animator.h"
#include "platform/tween/Tween.h"

namespace bw {

void ButtonBounce::PressButton() {
    if (Animator* animator = GetComponent<Animator>()) {
        animator->SetTrigger(PressedTrigger);
        return;
    }
    // No animator: punch the scale up and back, from wherever an earlier bounce left it.
    SceneObject& button = Object();
    Tween::Cancel(button);
    button.GetTransform().SetLocalScale(glm::vec3(1.0f));
    Tween::Scale(button, glm::vec3(1.15f), 0.12f).SetPingPong(1).SetEase(Ease::OutQuad);
}

void ButtonBounce::PressButtonDelayed(float delay) { Invoke("PressButton", delay); }

void ButtonBounce::Describe(ClassInfo<ButtonBounce>& c) {
    c.Operation("PressButton", &ButtonBounce::PressButton);
    c.Operation("PressButtonDelayed", &ButtonBounce::PressButtonDelayed);
}

}  // namespace bw
