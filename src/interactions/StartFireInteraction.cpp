/*
 * Runs a timed sequence from one interaction: the glass is released at once, and the fires and the
 * emote follow through delayed calls by name. A missing glass, body or fire child is tolerated,
 * and the remaining steps still run.
 */
#include "interactions/StartFireInteraction.h"

#include "interactions/EmoteListener.h"
#include "interactions/ObjectEffectSupport.h"
#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"

namespace bw {

void StartFireInteraction::HandleInteraction() {
    if (SceneObject* glass = ChemicalGlass.Get()) {
        if (RigidBody* body = glass->GetComponentInChildren<RigidBody>()) {
            // A body at rest may be asleep, so it is woken after gravity goes on; otherwise it
            // could stay hanging where it is.
            body->SetUseGravity(true);
            body->WakeUp();
        } else {
            Log::Error("StartFireInteraction: \"" + glass->Name() + "\" has no rigid body");
        }
        if (SceneObject* smoke = ObjectEffect::RequireChild(*glass, GlassSmokeName, "StartFireInteraction")) {
            smoke->SetActive(false);
        }
    } else {
        Log::Error("StartFireInteraction: \"" + Object().Name() + "\" has no ChemicalGlass");
    }
    // Both delays count from this call, so the emote comes 2 - 1 = 1 second after the fires. The
    // strings must match the operation names registered in Describe.
    Invoke("StartFire", cFireDelay);
    Invoke("Emote", cEmoteDelay);
}

void StartFireInteraction::StartFire() {
    for (std::string_view name : FireNames) {
        if (SceneObject* fire = ObjectEffect::RequireChild(Object(), name, "StartFireInteraction")) {
            fire->SetActive(true);
        }
    }
    StartAudio();
}

void StartFireInteraction::Emote() { TellEmoteListener(Object()); }

void StartFireInteraction::Describe(ClassInfo<StartFireInteraction>& c) {
    c.Base<Interaction>();
    c.Field("ChemicalGlass", &StartFireInteraction::ChemicalGlass);
    c.Operation("StartFire", &StartFireInteraction::StartFire);
    c.Operation("Emote", &StartFireInteraction::Emote);
}

}  // namespace bw
