/*
 * Supplies empty operations and registers two by name, so that calls to them resolve without
 * effect.
 */
#include "interactions/WinItemInteraction.h"

namespace bw {

void WinItemInteraction::HandleInteraction() {}
void WinItemInteraction::HideBubble() {}
void WinItemInteraction::PutItemOnPet() {}

void WinItemInteraction::Describe(ClassInfo<WinItemInteraction>& c) {
    c.Base<Interaction>();
    c.Operation("HideBubble", &WinItemInteraction::HideBubble);
    c.Operation("PutItemOnPet", &WinItemInteraction::PutItemOnPet);
}

}  // namespace bw
