#pragma once

#include "characters/PeopleBehavior.h"

namespace bw {

class SplineAnimator;

// A man walking his dog on a lead along a path. Disturbed, he stops, the lead goes and the dog runs off to one of
// its points; he is then no longer something the pet can act on.
class DogWalkBehavior : public PeopleBehavior {
  public:
    Ref<SceneObject> DogLead;
    Ref<SplineAnimator> WalkSpline;
    // Carries an animator (trigger "trigger_runaway") and a MoveToPointInteraction.
    Ref<SceneObject> Dog;

    void HandleInteraction() override;

    static void Describe(ClassInfo<DogWalkBehavior>& c);
};

}  // namespace bw
