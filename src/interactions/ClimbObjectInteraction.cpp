/*
 * Moves the pet root with a tween and schedules `Arrived` by `Invoke` for the same number of
 * seconds; the tween itself does not report its end. mClimbing is set from the accepted press
 * until `Arrived`, which sets the final pose before the follow-on runs. The pet is kept in
 * character and searched for again only when that reference is empty.
 */
#include "interactions/ClimbObjectInteraction.h"

#include "interactions/MoveSupport.h"
#include "interactions/SplineAnimator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Tween.h"

namespace bw {

// The result is not needed here; the call fills character ahead of the first press.
void ClimbObjectInteraction::OnStart() { Character(); }

SceneObject* ClimbObjectInteraction::Character() {
    if (!character)
        character = MoveSupport::FindPlayerRoot(GetScene(), "ClimbObjectInteraction", Object(), mWarnedNoPet);
    return character.Get();
}

void ClimbObjectInteraction::HandleInteraction() {
    if (mClimbing) {
        Log::Info("ClimbObjectInteraction: \"" + Object().Name() + "\" is already climbing");
        return;
    }
    // Both checks come before any change, so a press without a point or a pet leaves mClimbing
    // false and can be repeated.
    SceneObject* point = MoveSupport::PickPoint(MoveToPoints);
    if (!point) return;
    SceneObject* pet = Character();
    if (!pet) return;
    const glm::vec3 goal = point->GetTransform().Position();
    pet->GetTransform().LookAt(goal);
    // Worked out once and used for both the tween and `Arrived`, so they end together: a Speed of
    // 10 gives between 10 and 15 seconds.
    const float seconds = MoveSupport::StretchedDuration(Speed);
    Tween::Move(*pet, goal, seconds);
    MoveSupport::SetTrigger(*pet, AnimTrigger);
    if (StopSplineAnimation) {
        if (SplineAnimator* spline = GetComponent<SplineAnimator>()) spline->SetEnabled(false);
    }
    mClimbing = true;
    Invoke("Arrived", seconds);
}

void ClimbObjectInteraction::Arrived() {
    mClimbing = false;
    // Reads the reference directly, so a pet freed during the climb is not replaced by a new
    // search; the follow-on still runs.
    if (SceneObject* pet = character.Get()) {
        MoveSupport::SetTrigger(*pet, AnimOnArrival);
        Transform& t = pet->GetTransform();
        // `LookAt` towards a higher point tilts the pet, so pitch and roll are cleared: with a yaw
        // of 90 the result is (0, 90, 0), or (0, 0, 0) when FaceArrivalPoint is off.
        t.SetEulerAngles(FaceArrivalPoint ? glm::vec3(0.0f, t.EulerAngles().y, 0.0f) : glm::vec3(0.0f));
        // The tween placed the body; the fall speed its gravity built up on the way is not the pet's.
        if (RigidBody* body = pet->GetComponent<RigidBody>(); body && !body->IsKinematic()) {
            body->SetVelocity(glm::vec3(0.0f));
        }
    }
    HandleFollowOnInteraction();
    if (DestroyAfter) GetScene().Destroy(*this);
}

void ClimbObjectInteraction::Describe(ClassInfo<ClimbObjectInteraction>& c) {
    c.Base<Interaction>();
    c.Field("MoveToPoints", &ClimbObjectInteraction::MoveToPoints);
    c.Field("Speed", &ClimbObjectInteraction::Speed);
    c.Field("AnimTrigger", &ClimbObjectInteraction::AnimTrigger);
    c.Field("AnimOnArrival", &ClimbObjectInteraction::AnimOnArrival);
    c.Field("StopSplineAnimation", &ClimbObjectInteraction::StopSplineAnimation);
    c.Field("DestroyAfter", &ClimbObjectInteraction::DestroyAfter);
    c.Field("FaceArrivalPoint", &ClimbObjectInteraction::FaceArrivalPoint);
    c.Field("character", &ClimbObjectInteraction::character);
    c.Operation("Arrived", &ClimbObjectInteraction::Arrived);
}

}  // namespace bw
