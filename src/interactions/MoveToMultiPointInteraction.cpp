/*
 * Runs a journey over several points as one routine. HandleInteraction marks the object as moving
 * and starts Visit, which turns, tweens and waits once per live point, then plays the arrival
 * trigger and hands on. mMoving holds off a second start; Visit clears it at the end and OnDisable
 * clears it when the object goes inactive. The trigger rule stands apart from the routine and can
 * remove the object at any time.
 */
#include "interactions/MoveToMultiPointInteraction.h"

#include "interactions/MoveSupport.h"
#include "interactions/MoveToPointInteraction.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

namespace bw {

void MoveToMultiPointInteraction::HandleInteraction() {
    if (mMoving) {
        Log::Info("MoveToMultiPointInteraction: \"" + Object().Name() + "\" is already on its way");
        return;
    }
    // An empty list ends here without a follow-on. A list whose entries are all gone still runs
    // Visit, which skips each one and arrives at once.
    if (MoveToPoints.empty()) return;
    // Set before the routine starts: if Visit runs straight through without a wait, it clears the
    // flag itself, and setting it afterwards would leave it stuck.
    mMoving = true;
    StartRoutine(Visit());
}

Routine MoveToMultiPointInteraction::Visit() {
    MoveSupport::SetTrigger(Object(), AnimTrigger);
    for (size_t i = 0; i < MoveToPoints.size(); ++i) {
        // Each point is resolved and its position read when its leg begins, so a point moved
        // before then is followed to its new place, while one moved during the leg is not. A
        // missing point costs no time.
        SceneObject* point = MoveToPoints[i].Get();
        if (!point) continue;
        Transform& own = GetTransform();
        const glm::vec3 target = point->GetTransform().Position();
        own.LookAt(target);
        // For an object at height 2 and a point at (5, 7, 9), the goal is (5, 2, 9), or (5, 7, 9)
        // with UseMovePointHeight.
        const glm::vec3 goal(target.x, UseMovePointHeight ? target.y : own.Position().y, target.z);
        const float seconds = MoveSupport::StretchedDuration(Speed);
        Tween::Move(Object(), goal, seconds);
        // Waits for the same drawn time the tween was given, so the next leg begins when this one
        // is due to end.
        co_await WaitSeconds(seconds);
    }
    // Cleared before the follow-on, so a chain that leads back to this object can send it off
    // again.
    mMoving = false;
    if (!AnimOnArrival.empty()) {
        Log::Info("play idle " + AnimOnArrival);
        if (Animator* animator = GetComponent<Animator>()) {
            animator->SetTrigger(AnimOnArrival);
        } else {
            Log::Warning("MoveToMultiPointInteraction on \"" + Object().Name() +
                         "\": no Animator on the object for \"" + AnimOnArrival + "\"");
        }
    }
    HandleFollowOnInteraction();
}

void MoveToMultiPointInteraction::OnTriggerEnter(Collider& other) {
    if (other.Object().CompareTag(MoveToPointInteraction::RunToPointTag) && DestroyOnArrival) {
        GetScene().Destroy(Object());
    }
}

// Deactivating the object ends its routine; the journey is over and may start afresh.
void MoveToMultiPointInteraction::OnDisable() {
    // When just the component is switched off, the object is still active and the flag stays, so
    // new starts are ignored until Visit ends.
    if (!Object().ActiveInHierarchy()) mMoving = false;
}

void MoveToMultiPointInteraction::Describe(ClassInfo<MoveToMultiPointInteraction>& c) {
    c.Base<Interaction>();
    c.Field("MoveToPoints", &MoveToMultiPointInteraction::MoveToPoints);
    c.Field("Speed", &MoveToMultiPointInteraction::Speed);
    c.Field("DestroyOnArrival", &MoveToMultiPointInteraction::DestroyOnArrival);
    c.Field("AnimTrigger", &MoveToMultiPointInteraction::AnimTrigger);
    c.Field("AnimOnArrival", &MoveToMultiPointInteraction::AnimOnArrival);
    c.Field("UseMovePointHeight", &MoveToMultiPointInteraction::UseMovePointHeight);
}

}  // namespace bw
