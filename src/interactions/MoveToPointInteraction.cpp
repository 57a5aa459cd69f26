/*
 * Sends the object on a single run to a randomly picked point. HandleInteraction chooses the goal,
 * starts the tween, animation and sound, and schedules Arrived for the moment the tween is due to
 * end. Arrived then does the removal, end sound and follow-on that the fields ask for. mMoving is
 * set between the two so that runs don't overlap, and a tagged trigger can remove the object
 * without going through Arrived.
 */
#include "interactions/MoveToPointInteraction.h"

#include "interactions/MoveSupport.h"
#include "interactions/SplineAnimator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

namespace bw {

void MoveToPointInteraction::HandleInteraction() {
    if (mMoving) {
        Log::Info("MoveToPointInteraction: \"" + Object().Name() + "\" is already on its way");
        return;
    }
    SceneObject* point = MoveSupport::PickPoint(MoveToPoints);
    // With no live point nothing has changed yet: no sound, no animation, and the object is not
    // marked as moving.
    if (!point) return;
    Transform& own = GetTransform();
    const glm::vec3 target = point->GetTransform().Position();
    if (LookToMovePoint) own.LookAt(target);
    // Only the height depends on the setting: from height 1 towards (4, 6, 8) the goal is (4, 1,
    // 8), or (4, 6, 8) with UseMovePointHeight.
    const glm::vec3 goal(target.x, UseMovePointHeight ? target.y : own.Position().y, target.z);
    // Drawn once and used for both the tween and the Arrived call, which keeps them in step. A
    // Speed of 10 gives a run of 10 to 15 seconds.
    const float seconds = MoveSupport::StretchedDuration(Speed);
    Tween::Move(Object(), goal, seconds);
    MoveSupport::SetTrigger(Object(), AnimTrigger);
    if (StopSplineAnimation) {
        // Arrived does not switch the spline animator on again.
        if (SplineAnimator* spline = GetComponent<SplineAnimator>()) spline->SetEnabled(false);
    }
    StartAudio();
    mMoving = true;
    // The string must match the operation name registered in Describe.
    Invoke("Arrived", seconds);
}

void MoveToPointInteraction::Arrived() {
    // Cleared first, so a follow-on that leads back here can start a new run.
    mMoving = false;
    MoveSupport::SetTrigger(Object(), AnimOnArrival);
    // The sound and follow-on below still use this object, so they rely on it staying usable until
    // the method returns.
    if (DestroyOnArrival) GetScene().Destroy(Object());
    EndAudio();
    HandleFollowOnInteraction();
    if (DeactivateOnArrival) {
        Log::Info("DeactivateOnArrival");
        // Removes just this component and comes last, after everything that needs its fields.
        GetScene().Destroy(*this);
    }
}

// This way out does not call Arrived, so the arrival animation, end sound and follow-on are not
// started from here.
void MoveToPointInteraction::OnTriggerEnter(Collider& other) {
    if (other.Object().CompareTag(RunToPointTag) && DestroyOnArrival) GetScene().Destroy(Object());
}

void MoveToPointInteraction::Describe(ClassInfo<MoveToPointInteraction>& c) {
    c.Base<Interaction>();
    c.Field("MoveToPoints", &MoveToPointInteraction::MoveToPoints);
    c.Field("Speed", &MoveToPointInteraction::Speed);
    c.Field("DestroyOnArrival", &MoveToPointInteraction::DestroyOnArrival);
    c.Field("DeactivateOnArrival", &MoveToPointInteraction::DeactivateOnArrival);
    c.Field("AnimTrigger", &MoveToPointInteraction::AnimTrigger);
    c.Field("AnimOnArrival", &MoveToPointInteraction::AnimOnArrival);
    c.Field("UseMovePointHeight", &MoveToPointInteraction::UseMovePointHeight);
    c.Field("StopSplineAnimation", &MoveToPointInteraction::StopSplineAnimation);
    c.Field("LookToMovePoint", &MoveToPointInteraction::LookToMovePoint);
    c.Operation("Arrived", &MoveToPointInteraction::Arrived);
}

}  // namespace bw
