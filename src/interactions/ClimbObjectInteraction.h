#pragma once

#include "interactions/Interaction.h"

#include <string>
#include <vector>

namespace bw {

// Carries the pet root up to one of MoveToPoints, picked at random, over Speed seconds stretched by up to half
// again. The action dispatcher locks the controls for Speed seconds only, so they may come back a little before
// the pet arrives. Silent. A press while the pet is still climbing is ignored, so one climb has one goal and one
// arrival.
class ClimbObjectInteraction : public Interaction {
  public:
    std::vector<Ref<SceneObject>> MoveToPoints;
    // Base duration of the climb in seconds (not a speed).
    float Speed = 10;
    std::string AnimTrigger;
    std::string AnimOnArrival;
    bool StopSplineAnimation = false;
    bool DestroyAfter = false;
    // On arrival keep the pet's heading (upright); otherwise the pet's rotation is reset.
    bool FaceArrivalPoint = false;
    // "CharController", taken at the start step (or on first use).
    Ref<SceneObject> character;

    void OnStart() override;
    void HandleInteraction() override;
    void Arrived();

    bool Climbing() const { return mClimbing; }

    static void Describe(ClassInfo<ClimbObjectInteraction>& c);

  private:
    bool mWarnedNoPet = false;
    SceneObject* Character();

    bool mClimbing = false;
};

}  // namespace bw
