/*
 * Hands the referenced component to the scene for destruction; an empty reference, or a component
 * already marked destroyed, makes the press do nothing.
 */
#include "interactions/DisableScriptInteraction.h"

#include "platform/core/Scene.h"

namespace bw {

void DisableScriptInteraction::HandleInteraction() {
    if (Component* script = Script.Get(); script && !script->IsDestroyed()) GetScene().Destroy(*script);
}

void DisableScriptInteraction::Describe(ClassInfo<DisableScriptInteraction>& c) {
    c.Base<Interaction>();
    c.Field("Script", &DisableScriptInteraction::Script);
}

}  // namespace bw
