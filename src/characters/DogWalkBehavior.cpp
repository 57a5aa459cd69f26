/*
 * Ends the walk when the man is disturbed: his path stops, the lead is hidden and the dog is sent
 * off through its own MoveToPointInteraction. Each reference may be unset, and the other steps
 * still happen.
 */
#include "characters/DogWalkBehavior.h"

#include "interactions/MoveSupport.h"
#include "interactions/MoveToPointInteraction.h"
#include "interactions/SplineAnimator.h"
#include "platform/core/Scene.h"

namespace bw {

void DogWalkBehavior::HandleInteraction() {
    CountBehaviourInteraction();
    if (SplineAnimator* walk = WalkSpline.Get()) walk->SetEnabled(false);
    SetPropActive(DogLead, false);
    if (SceneObject* dog = Dog.Get()) {
        MoveSupport::SetTrigger(*dog, "trigger_runaway");
        if (auto* run = dog->GetComponent<MoveToPointInteraction>()) run->HandleInteraction();
    }
    // Done even without a dog, so the man himself stops being a target.
    Object().SetTag("Untagged");
}

void DogWalkBehavior::Describe(ClassInfo<DogWalkBehavior>& c) {
    c.Base<PeopleBehavior>();
    c.Field("DogLead", &DogWalkBehavior::DogLead);
    c.Field("WalkSpline", &DogWalkBehavior::WalkSpline);
    c.Field("Dog", &DogWalkBehavior::Dog);
}

}  // namespace bw
