/*
 * Flies a rocket through a countdown and one delayed call. HandleInteraction frees the body and
 * fills apply_force_timer, OnFrame pushes while that timer is above zero, and EndRocket finishes
 * the flight after WatchTime. With the default WatchTime of 5 the rocket has 5 - 3 = 2 seconds
 * without thrust before it is removed.
 */
#include "interactions/ToyRocketInteraction.h"

#include "interactions/ObjectEffectSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/RigidBody.h"

namespace bw {

void ToyRocketInteraction::HandleInteraction() {
    if (RigidBody* body = ObjectEffect::RequireBody(Object(), "ToyRocketInteraction")) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetIsKinematic(false);
        body->WakeUp();
    }
    // Set rather than added to, so a second use during the burn restarts the countdown instead of
    // lengthening it.
    apply_force_timer = cThrustSeconds;
    if (SceneObject* point = AutoCamPoint.Get()) SetCameraTarget(point);
    Invoke("EndRocket", WatchTime);
    StartAudio();
}

void ToyRocketInteraction::OnFrame() {
    if (apply_force_timer <= 0) return;
    // The forward axis is read afresh each frame, so the thrust turns with the rocket.
    if (RigidBody* body = GetComponent<RigidBody>()) body->AddForce(GetTransform().Forward() * cThrust);
    apply_force_timer -= GetEngine().GetTime().DeltaTime();
}

void ToyRocketInteraction::EndRocket() {
    if (AutoCamPoint) CameraBack();
    HandleFollowOnInteraction();
    // Destroying the object comes last because the camera return and the follow-on step still work
    // through this component.
    GetScene().Destroy(Object());
}

void ToyRocketInteraction::Describe(ClassInfo<ToyRocketInteraction>& c) {
    c.Base<Interaction>();
    c.Field("AutoCamPoint", &ToyRocketInteraction::AutoCamPoint);
    c.Field("WatchTime", &ToyRocketInteraction::WatchTime);
    c.Field("apply_force_timer", &ToyRocketInteraction::apply_force_timer);
    c.Operation("EndRocket", &ToyRocketInteraction::EndRocket);
}

}  // namespace bw
