/*
 * Pushes its own rigid body and queues the later steps by operation name. HandleInteraction queues
 * EnableObjects, FreezePositionRotation and DestoryInteraction, which then run independently of
 * each other. The strings given to Invoke match those registered in Describe, so a renamed
 * operation must change in both places.
 */
#include "interactions/PushInteraction.h"

#include "interactions/ObjectEffectSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"

namespace bw {

void PushInteraction::HandleInteraction() {
    // Without a body only the push is skipped; the timers, the sound and the follow-on still run.
    if (RigidBody* body = ObjectEffect::RequireBody(Object(), "PushInteraction")) {
        body->SetIsKinematic(false);
        body->WakeUp();
        body->AddRelativeForce(PushDirection, ForceMode::Force);
    }
    // With EnableDelay 1 and FreezeAfterSeconds 3, the objects come on at 1 s, the body freezes at
    // 3 s and the component goes at 20 s.
    Invoke("EnableObjects", EnableDelay);
    if (FreezeAfterSeconds > 0) Invoke("FreezePositionRotation", FreezeAfterSeconds);
    Invoke("DestoryInteraction", cLifetime);
    StartAudio();
    // The follow-on runs at the press and does not wait for the timers above.
    HandleFollowOnInteraction();
}

void PushInteraction::EnableObjects() { ObjectEffect::SetAllActive(EnableObjectAfterPush, true); }

void PushInteraction::FreezePositionRotation() {
    Log::Info("FreezePositionRotation");
    RigidBody* body = GetComponent<RigidBody>();
    if (!body) return;
    // Stopping dead: locked axes keep no motion that could carry over if the lock is lifted later.
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
    body->SetConstraints(RigidbodyConstraints::FreezeAll);
}

void PushInteraction::DestoryInteraction() {
    EndAudio();
    // Passes the component, not Object(), so the pushed object itself stays in the scene.
    GetScene().Destroy(*this);
}

void PushInteraction::Describe(ClassInfo<PushInteraction>& c) {
    c.Base<Interaction>();
    c.Field("EnableObjectAfterPush", &PushInteraction::EnableObjectAfterPush);
    c.Field("EnableDelay", &PushInteraction::EnableDelay);
    c.Field("FreezeAfterSeconds", &PushInteraction::FreezeAfterSeconds);
    c.Field("PushDirection", &PushInteraction::PushDirection);
    c.Field("DestoryOnFinish", &PushInteraction::DestoryOnFinish);
    c.Operation("EnableObjects", &PushInteraction::EnableObjects);
    c.Operation("FreezePositionRotation", &PushInteraction::FreezePositionRotation);
    c.Operation("DestoryInteraction", &PushInteraction::DestoryInteraction);
}

}  // namespace bw
