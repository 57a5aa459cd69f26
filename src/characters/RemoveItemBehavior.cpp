/*
 * Reports the disturbance and hides one item, which is deactivated rather than destroyed; nothing
 * here shows it again.
 */
#include "characters/RemoveItemBehavior.h"

namespace bw {

void RemoveItemBehavior::HandleInteraction() {
    CountBehaviourInteraction();
    SetPropActive(ItemToRemove, false);
}

void RemoveItemBehavior::Describe(ClassInfo<RemoveItemBehavior>& c) {
    c.Base<PeopleBehavior>();
    c.Field("ItemToRemove", &RemoveItemBehavior::ItemToRemove);
}

}  // namespace bw
