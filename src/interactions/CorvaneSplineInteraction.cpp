#include "interactions/CorvaneSplineInteraction.h"

#include "platform/paths/WaypointPath.h"

namespace bw {

// Taken on first use, so a mover added after this component still counts.
Component* CorvaneSplineInteraction::PathMover() {
    if (!spineAnimator) spineAnimator = GetComponent<WaypointPath>();
    return spineAnimator.Get();
}

void CorvaneSplineInteraction::Describe(ClassInfo<CorvaneSplineInteraction>& c) { c.Base<RideInteraction>(); }

}  // namespace bw
