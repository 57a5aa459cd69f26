/*
 * Orbits its object around a target under drag, pinch and scroll wheel control. Each late frame,
 * Steer adds the drag to two angular velocities, Turn adds those to the angles, and the zoom axis
 * changes the distance. A cast from the target towards the rig may then shorten the distance
 * before the new pose is written. The velocities fade afterwards instead of stopping, so the rig
 * coasts after a drag. The angles are kept in fields and read from the transform only on start and
 * enable.
 */
#include "pet/DragMouseOrbit.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace bw {

namespace {
// Obstacles the cast passes through (the target's own colliders) are skipped this far beyond their hit point.
constexpr float cSkipEpsilon = 1e-3f;
// Bounds the casts made in one search; when all eight hit own colliders, the search reports no
// obstacle.
constexpr int cMaxSkips = 8;

bool Finite(float v) { return std::isfinite(v); }
}  // namespace

void DragMouseOrbit::Describe(ClassInfo<DragMouseOrbit>& c) {
    c.Field("target", &DragMouseOrbit::target);
    c.Field("distance", &DragMouseOrbit::distance);
    c.Field("xSpeed", &DragMouseOrbit::xSpeed);
    c.Field("ySpeed", &DragMouseOrbit::ySpeed);
    c.Field("yMinLimit", &DragMouseOrbit::yMinLimit);
    c.Field("yMaxLimit", &DragMouseOrbit::yMaxLimit);
    c.Field("distanceMin", &DragMouseOrbit::distanceMin);
    c.Field("distanceMax", &DragMouseOrbit::distanceMax);
    c.Field("smoothTime", &DragMouseOrbit::smoothTime);
    c.Field("rotationYAxis", &DragMouseOrbit::rotationYAxis);
    c.Field("rotationXAxis", &DragMouseOrbit::rotationXAxis);
    c.Field("velocityX", &DragMouseOrbit::velocityX);
    c.Field("velocityY", &DragMouseOrbit::velocityY);
}

Status DragMouseOrbit::Validate() const {
    // Finiteness comes first because comparisons with NaN are false, so a NaN would pass every
    // range test below.
    for (float v : {distance, xSpeed, ySpeed, yMinLimit, yMaxLimit, distanceMin, distanceMax, smoothTime}) {
        if (!Finite(v)) return Status::Failure("orbit fields must be finite numbers");
    }
    // std::clamp needs its lower bound not to exceed the upper one; this test and the distance
    // test below keep that true for the pitch and the zoom.
    if (yMinLimit > yMaxLimit) return Status::Failure("yMinLimit: must not be above yMaxLimit");
    if (distanceMin < 0) return Status::Failure("distanceMin: must be zero or more");
    if (distanceMin > distanceMax) return Status::Failure("distanceMin: must not be above distanceMax");
    if (smoothTime < 0) return Status::Failure("smoothTime: must be zero or more");
    return {};
}

// Takes off at most one full turn before clamping: 370 becomes 10, while 725 becomes 365 and then
// meets the limits.
float DragMouseOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

// Euler angles come back in [0, 360); a rig looking slightly upwards reads as a pitch near 360, which the limits
// would turn into the top limit. Read it as the small negative angle it is.
void DragMouseOrbit::ReadAngles() {
    const glm::vec3 angles = GetTransform().EulerAngles();
    rotationYAxis = angles.y;
    // A pitch of 350 is stored as -10, while 30 stays 30.
    rotationXAxis = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
}

void DragMouseOrbit::OnStart() {
    ReadAngles();
    if (RigidBody* body = GetComponent<RigidBody>()) {
        // Rotation is written by this component, so physics must not turn the body as well. The OR
        // keeps constraints that were already set.
        body->SetConstraints(body->Constraints() | RigidbodyConstraints::FreezeRotation);
    }
}

// Picks up a rotation given to the rig while it was disabled; otherwise it would jump back to the
// old angles.
void DragMouseOrbit::OnEnable() { ReadAngles(); }

void DragMouseOrbit::Steer(const Input& input) {
    const auto& pointers = input.Pointers();
    // Exactly one moving pointer steers, so a two-finger pinch zooms without also turning the rig.
    if (pointers.size() != 1 || pointers[0].phase != TouchPhase::Moved) return;
    const glm::vec2 d = UpDelta(pointers[0].delta);
    // Only the horizontal part grows with distance: the same drag turns twice as fast at 10 as at
    // 5, while the pitch ignores distance.
    velocityX += xSpeed * d.x * distance * cDragFactor;
    velocityY += ySpeed * d.y * cDragFactor;
}

void DragMouseOrbit::Turn() {
    // The velocities are degrees per frame, not per second, as no frame time is applied here.
    rotationYAxis += velocityX;
    rotationXAxis = ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
}

float DragMouseOrbit::Zoomed(float zoomAxis) const { return distance - cWheelZoom * zoomAxis; }

float DragMouseOrbit::ZoomAxis(const Input& input) {
    float axis = input.ScrollDelta() * cWheelAxisPerNotch;
    const auto& pointers = input.Pointers();
    if (pointers.size() == 2 && (pointers[0].phase == TouchPhase::Moved || pointers[1].phase == TouchPhase::Moved)) {
        const float span = glm::length(pointers[0].position - pointers[1].position);
        // Rebuilds last frame's finger gap from the deltas. Fingers going from 300 to 400 pixels
        // apart on a screen 1000 high add 0.1, and a positive axis brings the rig closer.
        const float before =
            glm::length((pointers[0].position - pointers[0].delta) - (pointers[1].position - pointers[1].delta));
        axis += (span - before) / input.ScreenSize().y;
    }
    return axis;
}

bool DragMouseOrbit::IsOwnOrTarget(const SceneObject* object) const {
    // A hit that names no object counts as a real obstacle.
    if (!object) return false;
    const Transform& t = object->GetTransform();
    if (const SceneObject* aim = target.Get(); aim && t.IsChildOf(aim->GetTransform())) return true;
    return t.IsChildOf(GetTransform());
}

// Returns how far from the start the first foreign collider lies, or 0 for a clear line, so
// callers must test for more than 0. Own and target colliders are stepped over by casting again
// from just behind each hit.
float DragMouseOrbit::ObstacleDistance(const glm::vec3& from, const glm::vec3& to) const {
    const glm::vec3 way = to - from;
    const float length = glm::length(way);
    // Written as a negated test so that NaN fails it too, and it keeps the division below away
    // from a near-zero length.
    if (!(length > 1e-4f) || !Finite(length)) return 0.0f;
    PhysicsWorld* world = PhysicsWorld::Of(*this);
    if (!world) return 0.0f;
    const glm::vec3 direction = way / length;
    float travelled = 0.0f;
    for (int i = 0; i < cMaxSkips && travelled < length; ++i) {
        RaycastHit hit;
        if (!world->LineCast(from + direction * travelled, to, hit, TriggerQuery::Ignore)) return 0.0f;
        if (!IsOwnOrTarget(hit.object)) return travelled + hit.distance;
        // With an own collider at 1 and a wall 4 beyond the restart point, the result is 1.001 + 4
        // = 5.001.
        travelled += hit.distance + cSkipEpsilon;
    }
    return 0.0f;
}

void DragMouseOrbit::OnLateFrame() {
    SceneObject* aim = target.Get();
    if (!aim) return;
    Engine& engine = GetEngine();
    if (const Input* input = engine.GetSubsystem<Input>()) {
        Steer(*input);
        Turn();
        distance = std::clamp(Zoomed(ZoomAxis(*input)), distanceMin, distanceMax);
    } else {
        Turn();
    }
    const glm::quat rotation = Transform::EulerToQuat({rotationXAxis, rotationYAxis, 0.0f});
    const glm::vec3 aimPosition = aim->GetTransform().Position();
    Transform& rig = GetTransform();
    // Pulled in front of a wall; the nearer distance stays until the player zooms out. Never through the target.
    if (const float hit = ObstacleDistance(aimPosition, rig.Position()); hit > 0) {
        // The lower bound is distanceMin, or the current distance if that is already smaller, so
        // this step cannot push the rig outwards.
        distance = std::max(distance - hit, std::min(distanceMin, distance));
    }
    // Stepping back along the rotated z axis places the rig behind the target, facing it.
    rig.SetPositionAndRotation(aimPosition + rotation * glm::vec3(0.0f, 0.0f, -distance), rotation);
    // smoothTime acts as a rate: a frame of 0.02 s with a value of 2 gives 0.04, taking a velocity
    // of 5 to 4.8. The cap at 1 stops a long frame from reversing the velocity, and a value of 0
    // means it does not fade.
    const float t = std::clamp(engine.GetTime().DeltaTime() * smoothTime, 0.0f, 1.0f);
    velocityX += (0.0f - velocityX) * t;
    velocityY += (0.0f - velocityY) * t;
}

}  // namespace bw
