/*
 * Remembers where the gardener stands at the start and, 20 s after a disturbance, puts him back
 * there before restarting the chopping animation.
 */
#include "characters/GardenerBehavior.h"

namespace bw {

void GardenerBehavior::OnStart() {
    initialPosition = GetTransform().LocalPosition();
    initialRotation = GetTransform().EulerAngles();
}

void GardenerBehavior::HandleInteraction() {
    CountBehaviourInteraction();
    Invoke("StartChopping", ResumeSeconds);
}

void GardenerBehavior::StartChopping() {
    // Place and heading come first: the reaction turned him towards the pet, and he would
    // otherwise chop facing that way.
    GetTransform().SetLocalPosition(initialPosition);
    GetTransform().SetEulerAngles(initialRotation);
    SetTrigger("cutwood_trigger");
}

void GardenerBehavior::Describe(ClassInfo<GardenerBehavior>& c) {
    c.Base<PeopleBehavior>();
    c.Field("initialPosition", &GardenerBehavior::initialPosition);
    c.Field("initialRotation", &GardenerBehavior::initialRotation);
    c.Operation("StartChopping", &GardenerBehavior::StartChopping);
}

}  // namespace bw
