/*
 * Keeps two objects in opposite active states, driven by tagged colliders entering and leaving.
 * Show is the single place that sets both.
 */
#include "interactions/TriggerEnable.h"

#include "platform/physics/Collider.h"

namespace bw {

// Begins in the outside state, whatever the scene had active.
void TriggerEnable::OnStart() { Show(false); }

void TriggerEnable::OnTriggerEnter(Collider& other) {
    if (other.Object().CompareTag(TriggerTag)) Show(true);
}

void TriggerEnable::OnTriggerExit(Collider& other) {
    if (other.Object().CompareTag(TriggerTag)) Show(false);
}

void TriggerEnable::Show(bool inside) {
    // Either reference may be empty; the other object is still switched.
    if (SceneObject* out = TriggerOut.Get()) out->SetActive(!inside);
    if (SceneObject* in = TriggerIn.Get()) in->SetActive(inside);
}

void TriggerEnable::Describe(ClassInfo<TriggerEnable>& c) {
    c.Field("TriggerTag", &TriggerEnable::TriggerTag);
    c.Field("TriggerOut", &TriggerEnable::TriggerOut);
    c.Field("TriggerIn", &TriggerEnable::TriggerIn);
}

}  // namespace bw
