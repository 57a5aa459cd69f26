/*
 * Runs one ride from boarding to return. HandleInteraction finds the pet, saves its pose, seats it
 * and starts the optional camera, path, animation and shake, then queues ReturnToStart, which
 * undoes the boarding and runs the follow-on. mRiding ties the two together: it is set once a ride
 * can really start and cleared first on return. Subclasses supply the path mover, the seat's
 * parent and the boarding hooks.
 */
#include "interactions/RideInteraction.h"

#include "interactions/ShakeEffect.h"
#include "interactions/TravelSupport.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <cmath>

namespace bw {

// Sets the mover's state both ways, so a mover left enabled in the scene is stopped when
// StartWithAnimtedSpline is false.
void RideInteraction::OnStart() {
    if (Component* mover = PathMover()) mover->SetEnabled(StartWithAnimtedSpline);
}

void RideInteraction::HandleInteraction() {
    if (mRiding) return;
    Scene& scene = GetScene();
    // Only the first attempt gets warn as true, even if that attempt succeeds.
    const bool warn = !mWarned;
    mWarned = true;
    SceneObject* pet = Travel::FindNamed(scene, PlayerRootName, KindName(), warn);
    SceneObject* seat = RideOnPoint.Get();
    if (!pet) return;
    if (!seat) {
        if (warn) Log::Warning(std::string(KindName()) + " on \"" + Object().Name() + "\": no RideOnPoint; no ride");
        return;
    }
    // Set only after pet and seat are both known; a failed press leaves the ride free to be tried
    // again.
    mRiding = true;
    charController = pet;
    shadowFollow = Travel::FindNamed(scene, ShadowFollowName, KindName(), warn);

    // The pose must be read before AttachPet moves the pet to the seat, or the return would put it
    // back there.
    startPoint = pet->GetTransform().Position();
    startRotation = pet->GetTransform().EulerAngles();
    Travel::AttachPet(*pet, *seat, SeatParent(*seat));
    if (SceneObject* camPoint = AutoCamPoint.Get()) SetCameraTarget(camPoint);

    // Only ever switches the mover on; one already running since OnStart keeps running when
    // AnimateSpline is false.
    if (Component* mover = PathMover(); mover && AnimateSpline) mover->SetEnabled(true);
    Invoke("ReturnToStart", InteractTime);
    if (SceneObject* shadow = shadowFollow.Get()) shadow->SetActive(false);
    if (!AnimationTrigger.empty()) {
        if (Animator* animator = GetComponent<Animator>()) {
            // The return disables the animator, so each ride has to enable it again before setting
            // the trigger.
            animator->SetEnabled(true);
            animator->SetTrigger(AnimationTrigger);
        }
    }
    if (RandomShake) ShakeEffect::Start(Object());
    Boarded();
}

void RideInteraction::ReturnToStart() {
    if (!mRiding) return;
    // Cleared before any other step, so a second call, such as the timer after an early return,
    // stops at the check above.
    mRiding = false;
    SceneObject* pet = charController.Get();
    // The pet may have gone during the ride; the camera, mover and shadow are still restored
    // without it.
    if (pet) Travel::Place(*pet, startPoint, startRotation);
    if (AutoCamPoint) CameraBack();
    if (pet) Travel::ReleasePet(*pet);
    if (Component* mover = PathMover(); mover && StopSplineOnFinish) mover->SetEnabled(false);
    Travel::AnimIdle(pet);
    if (SceneObject* shadow = shadowFollow.Get()) shadow->SetActive(true);
    if (!AnimationTrigger.empty()) {
        if (Animator* animator = GetComponent<Animator>()) animator->SetEnabled(false);
    }
    Leaving();
    HandleFollowOnInteraction();
}

Status RideInteraction::Validate() const {
    // The finite check is needed for NaN, which would pass the comparison with 0. Zero itself is
    // accepted.
    if (!std::isfinite(InteractTime) || InteractTime < 0.0f) {
        return Status::Failure("InteractTime must be a finite number of seconds, at least 0");
    }
    return {};
}

void RideInteraction::Describe(ClassInfo<RideInteraction>& c) {
    c.Base<Interaction>();
    c.Field("RideOnPoint", &RideInteraction::RideOnPoint);
    c.Field("AutoCamPoint", &RideInteraction::AutoCamPoint);
    c.Field("AnimateSpline", &RideInteraction::AnimateSpline);
    c.Field("StartWithAnimtedSpline", &RideInteraction::StartWithAnimtedSpline);
    c.Field("RandomShake", &RideInteraction::RandomShake);
    c.Field("InteractTime", &RideInteraction::InteractTime);
    c.Field("AnimationTrigger", &RideInteraction::AnimationTrigger);
    c.Field("StopSplineOnFinish", &RideInteraction::StopSplineOnFinish);
    c.Operation("ReturnToStart", &RideInteraction::ReturnToStart);
}

}  // namespace bw
