/*
 * Starting the interaction switches the smoke child on, frees the body and kicks it with one
 * torque and one force impulse, then sets a timer that switches the smoke off after 10 s. OnStart
 * must have run first, since it finds the smoke child and hides it.
 */
#include "interactions/FireExtinguisherInteraction.h"

#include "interactions/ObjectEffectSupport.h"
#include "platform/core/Transform.h"
#include "platform/physics/RigidBody.h"

namespace bw {

void FireExtinguisherInteraction::OnStart() {
    smokeParticles = ObjectEffect::RequireChild(Object(), SmokeName, "FireExtinguisherInteraction");
    ObjectEffect::SetActive(smokeParticles, false);
}

void FireExtinguisherInteraction::HandleInteraction() {
    ObjectEffect::SetActive(smokeParticles, true);
    if (RigidBody* body = ObjectEffect::RequireBody(Object(), "FireExtinguisherInteraction")) {
        const Transform& t = GetTransform();
        // A kinematic body ignores forces, so this must come before the two impulses.
        body->SetIsKinematic(false);
        body->WakeUp();
        // Both axes are the object's own, so an extinguisher lying on its side is pushed sideways,
        // not towards the sky.
        body->AddTorque(t.Right() * SideForce, ForceMode::Impulse);
        body->AddForce(t.Up() * UpForce, ForceMode::Impulse);
    }
    Invoke("StopExtinguisher", cSmokeSeconds);
    StartAudio();
}

void FireExtinguisherInteraction::StopExtinguisher() { ObjectEffect::SetActive(smokeParticles, false); }

void FireExtinguisherInteraction::Describe(ClassInfo<FireExtinguisherInteraction>& c) {
    c.Base<Interaction>();
    c.Field("UpForce", &FireExtinguisherInteraction::UpForce);
    c.Field("SideForce", &FireExtinguisherInteraction::SideForce);
    c.Operation("StopExtinguisher", &FireExtinguisherInteraction::StopExtinguisher);
}

}  // namespace bw
