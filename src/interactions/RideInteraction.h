#pragma once

#include "interactions/Interaction.h"

#include <glm/glm.hpp>

#include <string>

namespace bw {

// What the two ride kinds share: the pet sits on `RideOnPoint` and moves with the ride for `InteractTime` seconds,
// optionally along the ride's own path and with a shake, then is put back where it boarded. The kinds differ in
// their path mover, where the pet is parented and whether the ride has a sound (the hooks below).
//
// A press while the ride is under way is ignored, so the boarding pose is never overwritten by the seat's; a
// ReturnToStart without a ride does nothing.
class RideInteraction : public Interaction {
  public:
    Ref<SceneObject> RideOnPoint;
    Ref<SceneObject> AutoCamPoint;
    bool AnimateSpline = false;
    bool StartWithAnimtedSpline = false;
    bool RandomShake = false;
    float InteractTime = 15.0f;
    std::string AnimationTrigger;
    bool StopSplineOnFinish = true;
    glm::vec3 startPoint{0.0f};
    glm::vec3 startRotation{0.0f};
    Ref<SceneObject> charController;
    Ref<SceneObject> shadowFollow;

    void OnStart() override;
    // The ride going away with the pet on it sets the pet down where it boarded instead of taking it along.
    void OnDestroying() override { ReturnToStart(); }
    void HandleInteraction() override;
    void ReturnToStart();
    Status Validate() const override;

    bool Riding() const { return mRiding; }

    static void Describe(ClassInfo<RideInteraction>& c);

  protected:
    // The ride's own path mover on this object, or null.
    virtual Component* PathMover() = 0;
    // Where the pet root goes while riding.
    virtual SceneObject* SeatParent(SceneObject& rideOnPoint) = 0;
    virtual std::string_view KindName() const = 0;
    // The last step of boarding, and the step just before the follow-on.
    virtual void Boarded() = 0;
    virtual void Leaving() {}

  private:
    bool mRiding = false;
    // Missing scene parts are logged on the first ride only.
    bool mWarned = false;
};

}  // namespace bw
