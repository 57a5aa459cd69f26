/*
 * Lets go of carried items and writes messages on text labels for the kinds that exchange items or
 * speak.
 */
#include "interactions/ItemExchangeSupport.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"

namespace bw::ItemExchange {

void LetGo(SceneObject& item, bool dropKind) {
    if (dropKind) item.SetActive(true);
    item.SetParent(nullptr, true);
    RigidBody* body = item.GetComponent<RigidBody>();
    if (!body) return;
    // For a plain let-go the body keeps whatever gravity setting it already had.
    if (dropKind) body->SetUseGravity(true);
    body->SetIsKinematic(false);
    // A resting body can be asleep, and waking it makes it react at once.
    body->WakeUp();
}

bool ShowOn(Text* label, const std::string& message) {
    if (!label || message.empty()) return false;
    label->SetText(message);
    label->SetEnabled(true);
    return true;
}

}  // namespace bw::ItemExchange
