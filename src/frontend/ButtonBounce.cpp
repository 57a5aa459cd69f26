/*
 * Turns a click, a fresh touch or a direct call into a bounce, with PressButton as the one place
 * where it starts. Enabling hooks the button's listener, each frame watches the touch button, and
 * disabling undoes both and puts the scale back to 1. The id of the latest tween is kept so that a
 * new bounce or a disable can cancel it first.
 */
#include "frontend/ButtonBounce.h"

#include "platform/anim/Animator.h"
#include "platform/input/TouchButton.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"

#include <cmath>

namespace bw {

// Runs from both OnEnable and OnStart; the early return keeps one click from reaching two
// listeners.
void ButtonBounce::Listen() {
    if (mButton) return;
    if (Button* button = GetComponent<Button>()) {
        mButton = button;
        // The callback holds a bare this, so OnDisable has to take it off again by this id.
        mListener = button->AddListener([this] { PressButton(); });
    }
}

void ButtonBounce::OnEnable() { Listen(); }

// A Button added after this component is found here.
void ButtonBounce::OnStart() { Listen(); }

void ButtonBounce::OnDisable() {
    if (Button* button = mButton.Get()) button->RemoveListener(mListener);
    mButton.Reset();
    mListener = 0;
    mTouchHeld = false;
    mTouchLooked = false;
    // A button hidden mid-bounce comes back at its own size.
    Tween::Cancel(mTween);
    mTween = 0;
    SetScale(1.0f);
}

void ButtonBounce::OnFrame() {
    if (!mTouchLooked) {
        mTouchLooked = true;
        mTouch = GetComponent<TouchButton>();
    }
    const TouchButton* touch = mTouch.Get();
    const bool held = touch && touch->Held();
    // Only the change from released to held counts: a touch held for 30 frames gives one bounce,
    // not 30.
    if (held && !mTouchHeld) PressButton();
    mTouchHeld = held;
}

void ButtonBounce::SetScale(float scale) {
    if (UIRect* rect = GetComponent<UIRect>()) {
        rect->SetScale(scale);
    } else {
        Object().GetTransform().SetLocalScale(glm::vec3(scale));
    }
}

void ButtonBounce::PressButton() {
    if (Animator* animator = GetComponent<Animator>()) {
        animator->SetTrigger(PressedTrigger);
        return;
    }
    // From its own size each time, wherever an earlier bounce had got to.
    Tween::Cancel(mTween);
    SetScale(1.0f);
    Ref<ButtonBounce> self(this);
    mTween = Tween::Value(1.0f, BounceScale, BounceSeconds,
                          [self](float scale) {
                              if (ButtonBounce* bounce = self.Get()) bounce->SetScale(scale);
                          })
                 .SetEase(Ease::OutQuad)
                 .SetPingPong(1)
                 .SetRealTime()
                 .SetOwner(Object())
                 .OnComplete([self] {
                     if (ButtonBounce* bounce = self.Get()) bounce->SetScale(1.0f);
                 });
}

void ButtonBounce::PressButtonDelayed(float delay) { Invoke("PressButton", delay); }

Status ButtonBounce::Validate() const {
    // Written as !(x > 0) so that NaN fails too; isfinite then rejects infinity. A value under 1,
    // such as 0.9, passes and makes the button shrink first.
    if (!(BounceScale > 0) || !std::isfinite(BounceScale)) return Status::Failure("BounceScale must be above 0");
    if (!(BounceSeconds > 0) || !std::isfinite(BounceSeconds)) return Status::Failure("BounceSeconds must be above 0");
    return {};
}

void ButtonBounce::Describe(ClassInfo<ButtonBounce>& c) {
    c.Field("BounceScale", &ButtonBounce::BounceScale);
    c.Field("BounceSeconds", &ButtonBounce::BounceSeconds);
    c.Operation("PressButton", &ButtonBounce::PressButton);
    c.Operation("PressButtonDelayed", &ButtonBounce::PressButtonDelayed);
}

}  // namespace bw
