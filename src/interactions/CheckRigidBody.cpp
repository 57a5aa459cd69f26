/*
 * Looks through the scene's bodies once, in the start step, so a body added or made kinematic
 * later is not logged.
 */
#include "interactions/CheckRigidBody.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"

namespace bw {

void CheckRigidBody::OnStart() {
    for (RigidBody* body : GetScene().FindComponents<RigidBody>(true)) {
        if (body->IsKinematic()) Log::Info("--- " + body->Object().Name() + " " + std::string(cCollisionDetection));
    }
}

void CheckRigidBody::Describe(ClassInfo<CheckRigidBody>&) {}

}  // namespace bw
