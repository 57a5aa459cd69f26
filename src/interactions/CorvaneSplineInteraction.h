#pragma once

#include "interactions/RideInteraction.h"

namespace bw {

class WaypointPath;

// A ride along waypoints (`WaypointPath` on the object): the pet root is parented under the seat itself, and the
// ride plays the interaction sound from boarding until just before the follow-on.
class CorvaneSplineInteraction : public RideInteraction {
  public:
    Ref<WaypointPath> spineAnimator;

    static void Describe(ClassInfo<CorvaneSplineInteraction>& c);

  protected:
    Component* PathMover() override;
    SceneObject* SeatParent(SceneObject& rideOnPoint) override { return &rideOnPoint; }
    std::string_view KindName() const override { return "CorvaneSplineInteraction"; }
    void Boarded() override { StartAudio(); }
    void Leaving() override { EndAudio(); }
};

}  // namespace bw
