/*
 * Sets an object's active state at two moments: at start from DisableOnStart, and Timer seconds
 * after a press from Enable. ToggleEnable() applies that fixed value rather than flipping the
 * current one, so pressing again leaves the object in the same state.
 */
#include "interactions/EnableObjectInteraction.h"

#include "interactions/ObjectEffectSupport.h"
#include "platform/core/Scene.h"

namespace bw {

void EnableObjectInteraction::OnStart() { ObjectEffect::SetActive(SwitchedObject, !DisableOnStart); }

void EnableObjectInteraction::HandleInteraction() { Invoke("ToggleEnable", Timer); }

void EnableObjectInteraction::ToggleEnable() {
    ObjectEffect::SetActive(SwitchedObject, Enable);
    StartAudio();
    HandleFollowOnInteraction();
    if (RemoveOnComplete) {
        Untag();
        // Comes last, once the sound and the follow-on have been started from this component.
        GetScene().Destroy(*this);
    }
}

void EnableObjectInteraction::Describe(ClassInfo<EnableObjectInteraction>& c) {
    c.Base<Interaction>();
    c.Field("Object", &EnableObjectInteraction::SwitchedObject);
    c.Field("Enable", &EnableObjectInteraction::Enable);
    c.Field("DisableOnStart", &EnableObjectInteraction::DisableOnStart);
    c.Field("Timer", &EnableObjectInteraction::Timer);
    c.Field("RemoveOnComplete", &EnableObjectInteraction::RemoveOnComplete);
    c.Operation("ToggleEnable", &EnableObjectInteraction::ToggleEnable);
}

}  // namespace bw
