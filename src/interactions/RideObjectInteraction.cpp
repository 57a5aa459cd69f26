#include "interactions/RideObjectInteraction.h"

#include "interactions/SplineAnimator.h"

namespace bw {

// Taken on first use, so a mover added after this component still counts.
Component* RideObjectInteraction::PathMover() {
    if (!spineAnimator) spineAnimator = GetComponent<SplineAnimator>();
    return spineAnimator.Get();
}

SceneObject* RideObjectInteraction::SeatParent(SceneObject& rideOnPoint) { return rideOnPoint.Parent(); }

void RideObjectInteraction::Describe(ClassInfo<RideObjectInteraction>& c) { c.Base<RideInteraction>(); }

}  // namespace bw
