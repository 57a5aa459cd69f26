/*
 * Sets the trigger on the target's animator, then starts the audio, moves the camera if asked and
 * runs the follow-on, all within one call. A missing animator is logged but stops none of the
 * later steps. Only the camera's return is delayed, through `Invoke` with the operation name
 * registered in `Describe`, so the two strings must match.
 */
#include "interactions/AnimationInteraction.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

namespace bw {

void AnimationInteraction::HandleInteraction() {
    SceneObject* target = AnimationTarget.Get();
    Animator* animator = target ? target->GetComponentInChildren<Animator>() : nullptr;
    if (animator) {
        animator->SetTrigger(TriggerName);
    } else {
        Log::Error("AnimationInteraction: \"" + Object().Name() + "\" has no AnimationTarget with an animator");
    }
    StartAudio();
    if (SceneObject* point = AutoCamPoint.Get(); point && TimeCam > 0) {
        SetCameraTarget(point);
        Invoke("EndCam", TimeCam);
    }
    // Does not wait for the camera: with TimeCam 3 the follow-on runs now and `EndCam` three
    // seconds later.
    HandleFollowOnInteraction();
}

void AnimationInteraction::EndCam() {
    if (AutoCamPoint) CameraBack();
}

void AnimationInteraction::Describe(ClassInfo<AnimationInteraction>& c) {
    c.Base<Interaction>();
    c.Field("AnimationTarget", &AnimationInteraction::AnimationTarget);
    c.Field("TriggerName", &AnimationInteraction::TriggerName);
    c.Field("AutoCamPoint", &AnimationInteraction::AutoCamPoint);
    c.Field("TimeCam", &AnimationInteraction::TimeCam);
    c.Operation("EndCam", &AnimationInteraction::EndCam);
}

}  // namespace bw
