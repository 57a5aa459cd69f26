/*
 * Bobs the object between its original height and BounceAmt below it, optionally rotating it, for
 * as long as it is enabled. OnCreate stores the height, OnEnable restores it and starts the Spin
 * routine, and OnDisable stops the routine and its tweens. mSpin and mBob hold the running tweens
 * so they can be cancelled before replacements start.
 */
#include "level/BounceClockTimerLevel.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"

namespace bw {

void BounceClockTimerLevel::OnCreate() { initialY = GetTransform().LocalPosition().y; }

void BounceClockTimerLevel::OnEnable() {
    CancelTweens();
    glm::vec3 local = GetTransform().LocalPosition();
    // Disabling can stop the object in mid-bounce; starting again from initialY keeps the height
    // from drifting with each enable.
    local.y = initialY;
    GetTransform().SetLocalPosition(local);
    endY = local.y;
    startY = local.y - BounceAmt;
    StartRoutine(Spin());
}

void BounceClockTimerLevel::OnDisable() {
    StopAllRoutines();
    CancelTweens();
}

void BounceClockTimerLevel::CancelTweens() {
    Tween::Cancel(mSpin);
    Tween::Cancel(mBob);
    mSpin = 0;
    mBob = 0;
}

// Each pass takes BounceTime, half down and half up: at 1 second, 0.5 each way. The fields are
// read again in every pass, except BounceAmt, which OnEnable has already turned into startY.
Routine BounceClockTimerLevel::Spin() {
    // One routine loops rather than starting a fresh one each cycle; the motion is the same and nothing piles up.
    while (true) {
        const float half = BounceTime / 2.0f;
        if (DoRotate) {
            Tween::Cancel(mSpin);
            mSpin = Tween::RotateTo(Object(), TweenAxis::Y, 720.0f, BounceTime);
        }
        // The previous tween may not have finished exactly when the wait ends, so it is cancelled
        // to keep two tweens from driving the same height.
        Tween::Cancel(mBob);
        mBob = Tween::MoveLocalY(Object(), startY, half).SetEase(BounceEaseType);
        if (half > 0) {
            co_await WaitSeconds(half);
        } else {
            // With a BounceTime of zero or less the routine still gives up a frame here, so the
            // endless loop cannot hold the program.
            co_await NextFrame{};
        }
        Tween::Cancel(mBob);
        mBob = Tween::MoveLocalY(Object(), endY, half).SetEase(BounceEaseType);
        if (half > 0) {
            co_await WaitSeconds(half);
        } else {
            co_await NextFrame{};
        }
    }
}

void BounceClockTimerLevel::Describe(ClassInfo<BounceClockTimerLevel>& c) {
    c.Field("BounceTime", &BounceClockTimerLevel::BounceTime);
    c.Field("BounceEaseType", &BounceClockTimerLevel::BounceEaseType);
    c.Field("BounceAmt", &BounceClockTimerLevel::BounceAmt);
    c.Field("DoRotate", &BounceClockTimerLevel::DoRotate);
}

}  // namespace bw
