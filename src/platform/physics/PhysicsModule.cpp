/*
 * Makes the physics components known to the component registry under fixed names and hooks the
 * physics world's static reset into the shared reset list. A function-local flag lets the first
 * call do the work and turns later ones into no-ops.
 */
#include "platform/physics/PhysicsModule.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Statics.h"
#include "platform/physics/BarrelCrusher.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/ObjectExploder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace bw {

void RegisterPhysicsModule() {
    static bool registered = false;
    if (registered) return;
    // Set before the registrations, so a nested call would also return at once.
    registered = true;
    ComponentRegistry &registry = ComponentRegistry::Instance();
    registry.Register<RigidBody>("RigidBody");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<ObjectExploder>("ObjectExploder");
    registry.Register<BarrelCrusher>("BarrelCrusher");
    // Only hands over the function's address; nothing is reset here.
    Statics::RegisterReset(&PhysicsWorld::ResetStatics);
}

}  // namespace bw
