#pragma once

#include "interactions/RideInteraction.h"

namespace bw {

class SplineAnimator;

// A ride along the object's own curve (`SplineAnimator`): the pet root is parented under the seat's parent, the
// ride is silent, and boarding removes the sparkle.
class RideObjectInteraction : public RideInteraction {
  public:
    Ref<SplineAnimator> spineAnimator;

    static void Describe(ClassInfo<RideObjectInteraction>& c);

  protected:
    Component* PathMover() override;
    SceneObject* SeatParent(SceneObject& rideOnPoint) override;
    std::string_view KindName() const override { return "RideObjectInteraction"; }
    void Boarded() override { RemoveInteractionParticles(); }
};

}  // namespace bw
