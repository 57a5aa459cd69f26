#pragma once

namespace bw {

// Registers the physics component classes (RigidBody, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider,
// ObjectExploder, BarrelCrusher) and the library's statics reset. Safe to call more than once.
void RegisterPhysicsModule();

}  // namespace bw
