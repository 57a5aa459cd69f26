#pragma once

#include "platform/core/Ray.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>

namespace bw {

class Collider;
class RigidBody;
class SceneObject;
struct EnumInfo;

// How AddForce and AddTorque treat their vector. Force and Acceleration act over one physics step; Impulse and
// VelocityChange act at once. Force and Impulse are divided by the mass (or the inertia, for torques).
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };
const EnumInfo &DescribeEnum(ForceMode);

// Axes of a body that the solver may not move or turn, as bit flags (combine with |).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePositionZ = 4,
    FreezeRotationX = 8,
    FreezeRotationY = 16,
    FreezeRotationZ = 32,
    FreezePosition = 7,
    FreezeRotation = 56,
    FreezeAll = 63,
};
const EnumInfo &DescribeEnum(RigidbodyConstraints);
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// The local axis a capsule's length runs along.
enum class CapsuleDirection { X, Y, Z };
const EnumInfo &DescribeEnum(CapsuleDirection);

// Whether a query sees trigger colliders.
enum class TriggerQuery { Collide, Ignore };

// The first collider a ray or line cast met. `normal` is the surface normal at `point`, facing the ray.
struct RaycastHit {
    Collider *collider = nullptr;
    SceneObject *object = nullptr;
    RigidBody *rigidBody = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// How a character move (RigidBody::MoveCharacter) treats what it meets. "Up" is the world's +Y.
struct CharacterMoveOptions {
    // Ledges up to this high are stepped onto; taller ones stop the move like walls.
    float stepHeight = 0.0f;
    // After the move, ground up to this far below is stepped down onto, so a walk down a slope or off a low
    // ledge keeps its feet on the ground (0: the body leaves the ground and falls).
    float snapDistance = 0.0f;
    // Surfaces whose normal points up at least this much (the cosine of the steepest slope) are ground: a move
    // runs up them and may stand on them. Steeper ones are walls, slid along horizontally.
    float minGroundNormalY = 0.7f;
};

// What a character move did, read after the step that made it.
struct CharacterMoveResult {
    glm::vec3 asked{0.0f};  // the displacement asked for
    glm::vec3 moved{0.0f};  // how far the body went
    bool blocked = false;   // a wall shortened or turned the move
    bool stepped = false;   // it went up onto a ledge
    bool snapped = false;   // it was put down on ground below
};

constexpr float cInfiniteDistance = std::numeric_limits<float>::infinity();

}  // namespace bw
