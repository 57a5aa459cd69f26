/*
 * Filters entering colliders by tag, then pays the score record and runs the interaction found on
 * the same object, in that order. Either one may be missing or disabled without holding back the
 * other.
 */
#include "interactions/ColliderInteractionTrigger.h"

#include "interactions/Interaction.h"
#include "interactions/ItemInteract.h"
#include "platform/physics/Collider.h"

namespace bw {

bool ColliderInteractionTrigger::SetsOff(const SceneObject& other) {
    return other.CompareTag("Player") || other.CompareTag("DriveToObject") || other.CompareTag("CollideObject");
}

void ColliderInteractionTrigger::OnTriggerEnter(Collider& other) {
    if (!SetsOff(other.Object())) return;
    Ref<ColliderInteractionTrigger> self(this);
    if (ItemInteract* record = GetComponent<ItemInteract>(); record && GiveScore && record->Enabled()) {
        record->HandleInteractionScore();
    }
    // Paying the score may lead to this component being freed, so it is checked before
    // `GetComponent` is called on it again.
    if (!self) return;
    if (Interaction* interaction = GetComponent<Interaction>(); interaction && interaction->Enabled()) {
        interaction->HandleInteraction();
    }
}

void ColliderInteractionTrigger::Describe(ClassInfo<ColliderInteractionTrigger>& c) {
    c.Field("GiveScore", &ColliderInteractionTrigger::GiveScore);
}

}  // namespace bw
