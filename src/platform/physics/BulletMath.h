#pragma once

// Conversions between the engine's glm values and Bullet's, and the collision groups the world files objects
// under. Internal to the physics library.

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace bw::physics {

inline btVector3 ToBt(const glm::vec3 &v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3 &v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat &q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion &q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const glm::vec3 &p, const glm::quat &q) { return btTransform(ToBt(q), ToBt(p)); }

// A hint that `address` is read soon. The step walks thousands of scattered objects (manifolds, Bullet objects,
// colliders, transforms); asking for the next ones a few iterations ahead hides most of the misses.
inline void Prefetch(const void *address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

inline bool Finite(const glm::vec3 &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(const glm::quat &q) { return Finite(glm::vec3(q.x, q.y, q.z)) && std::isfinite(q.w); }
inline bool Finite(const btVector3 &v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

// What a collision object stands for, kept in its user index 3; its user pointer is the Collider or RigidBody.
constexpr int cStandaloneCollider = 1;
constexpr int cBodyObject = 2;
// A body made of exactly one collider's shape: the user pointer is that Collider, saving a hop per contact.
constexpr int cPlainBodyObject = 3;

// Collision groups: which kinds of object can meet at all. Static things never meet static things; kinematic
// solids meet only dynamic bodies and triggers; triggers riding on bodies meet everything.
constexpr int cStaticSolid = 1 << 6;
constexpr int cStaticTrigger = 1 << 7;
constexpr int cDynamicSolid = 1 << 8;
constexpr int cKinematicSolid = 1 << 9;
constexpr int cBodyTrigger = 1 << 10;
constexpr int cAllGroups = cStaticSolid | cStaticTrigger | cDynamicSolid | cKinematicSolid | cBodyTrigger;
constexpr int cStaticSolidMask = cDynamicSolid | cBodyTrigger;
constexpr int cStaticTriggerMask = cDynamicSolid | cKinematicSolid | cBodyTrigger;
constexpr int cDynamicSolidMask = cAllGroups;
constexpr int cKinematicSolidMask = cStaticTrigger | cDynamicSolid | cBodyTrigger;
constexpr int cBodyTriggerMask = cAllGroups;

}  // namespace bw::physics
