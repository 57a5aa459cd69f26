#pragma once

#include "interactions/Interaction.h"

#include <string>
#include <vector>

namespace bw {

class Collider;

// Sends its own object (an animal or person running away) to one of MoveToPoints, picked at random, over Speed
// seconds stretched by up to half again. A "RunToPoint" trigger on the way ends the run at once when the object
// is to be removed on arrival. A start while the object is still running is ignored, so one run has one goal and
// one arrival.
class MoveToPointInteraction : public Interaction {
  public:
    static constexpr std::string_view RunToPointTag = "RunToPoint";

    std::vector<Ref<SceneObject>> MoveToPoints;
    // Base duration in seconds.
    float Speed = 10;
    // Remove the object on arrival, or when it reaches a "RunToPoint" trigger.
    bool DestroyOnArrival = true;
    // Remove this component on arrival.
    bool DeactivateOnArrival = false;
    std::string AnimTrigger;
    std::string AnimOnArrival;
    // Go to the goal's height; otherwise the object keeps its own.
    bool UseMovePointHeight = false;
    bool StopSplineAnimation = false;
    bool LookToMovePoint = true;

    void HandleInteraction() override;
    void Arrived();
    void OnTriggerEnter(Collider& other) override;

    bool Moving() const { return mMoving; }

    static void Describe(ClassInfo<MoveToPointInteraction>& c);

  private:
    bool mMoving = false;
};

}  // namespace bw
