#pragma once

#include "characters/PeopleBehavior.h"

#include <vector>

namespace bw {

// A person who runs off when disturbed: to MoveToPoint, or one of MoveToPoints picked at random, across the
// ground over Speed to 1.5 x Speed seconds; with DestroyOnArrival gone at the first "RunToPoint" trigger.
class MoveToPointBehavior : public PeopleBehavior {
  public:
    static constexpr std::string_view RunToPointTag = "RunToPoint";

    Ref<SceneObject> MoveToPoint;
    std::vector<Ref<SceneObject>> MoveToPoints;
    float Speed = 10;
    bool DestroyOnArrival = true;

    void HandleInteraction() override;
    void OnTriggerEnter(Collider& other) override;
    void OnDestroy() override;

    static void Describe(ClassInfo<MoveToPointBehavior>& c);
};

}  // namespace bw
