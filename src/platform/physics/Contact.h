#pragma once

#include <glm/glm.hpp>

namespace bw {

class Collider;
class RigidBody;
class SceneObject;

// What OnContactEnter/Stay/Exit receive: the receiving side's own collider and the other side's collider, object
// and rigid body (null when the other collider is static), with the first contact point. `normal` points from the
// other collider towards this one. On Exit the point is the last one seen while touching. Pointers are valid only
// during the callback.
struct Contact {
    Collider *thisCollider = nullptr;
    Collider *other = nullptr;
    SceneObject *otherObject = nullptr;
    RigidBody *otherRigidBody = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    // The closest points' distance: below zero, how deep the two colliders overlap (the solver pushes them apart).
    float separation = 0.0f;
};

}  // namespace bw
