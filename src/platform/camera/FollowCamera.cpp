#include "platform/camera/FollowCamera.h"

#include "platform/core/Engine.h"

#include <cmath>

namespace bw {

namespace {
// The share of the remaining gap closed over `dt` by a first-order lag with time constant `damping`.
float Approach(float dt, float damping) { return damping > 0 ? 1.0f - std::exp(-dt / damping) : 1.0f; }
}  // namespace

void FollowCamera::Describe(ClassInfo<FollowCamera>& c) {
    c.Field("Target", &FollowCamera::Target);
    c.Field("Offset", &FollowCamera::Offset);
    c.Field("OffsetInTargetSpace", &FollowCamera::OffsetInTargetSpace);
    c.Field("PositionDamping", &FollowCamera::PositionDamping);
    c.Field("RotationDamping", &FollowCamera::RotationDamping);
    c.Field("LookAtTarget", &FollowCamera::LookAtTarget);
    c.Field("LookAtOffset", &FollowCamera::LookAtOffset);
    c.Operation("SetTarget", &FollowCamera::SetTarget);
    c.Operation("SnapToTarget", &FollowCamera::SnapToTarget);
}

Status FollowCamera::Validate() const {
    if (!(PositionDamping >= 0) || !std::isfinite(PositionDamping)) {
        return Status::Failure("PositionDamping: must be zero or more seconds");
    }
    if (!(RotationDamping >= 0) || !std::isfinite(RotationDamping)) {
        return Status::Failure("RotationDamping: must be zero or more seconds");
    }
    return {};
}

glm::vec3 FollowCamera::DesiredPosition() const {
    SceneObject* target = Target.Get();
    if (!target) return GetTransform().Position();
    const Transform& t = target->GetTransform();
    return t.Position() + (OffsetInTargetSpace ? t.Rotation() * Offset : Offset);
}

glm::quat FollowCamera::DesiredRotation(const glm::vec3& from) const {
    SceneObject* target = Target.Get();
    if (!target || !LookAtTarget) return GetTransform().Rotation();
    const glm::vec3 direction = target->GetTransform().Position() + LookAtOffset - from;
    if (glm::dot(direction, direction) < 1e-10f) return GetTransform().Rotation();
    return Transform::LookRotation(glm::normalize(direction));
}

void FollowCamera::SnapToTarget() {
    if (!Target) return;
    const glm::vec3 position = DesiredPosition();
    GetTransform().SetPositionAndRotation(position, DesiredRotation(position));
}

glm::vec3 FollowCamera::Step(const glm::vec3& from, const glm::vec3& to, float share) {
    const glm::vec3 straight = glm::mix(from, to, share);
    const SceneObject* target = Target.Get();
    if (!target) return straight;
    // Seen from above, the rig's way round the target: a swing from in front of it to behind it (the welcome
    // view handing over to the follow) would go straight through it, so a large turn goes round it instead,
    // turning, closing the distance and rising together, until the rig is nearly there.
    const glm::vec3 centre = target->GetTransform().Position();
    const glm::vec2 a(from.x - centre.x, from.z - centre.z);
    const glm::vec2 b(to.x - centre.x, to.z - centre.z);
    const float ra = glm::length(a), rb = glm::length(b);
    if (ra < 1e-3f || rb < 1e-3f) {
        mSwinging = false;
        return straight;
    }
    const float turn = std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b));
    if (std::fabs(turn) >= cSwingRadians) mSwinging = true;
    if (std::fabs(turn) < cSwingEndRadians) mSwinging = false;
    if (!mSwinging) return straight;
    const float angle = std::atan2(a.y, a.x) + turn * share;
    const float radius = ra + (rb - ra) * share;
    return {centre.x + radius * std::cos(angle), straight.y, centre.z + radius * std::sin(angle)};
}

void FollowCamera::OnLateFrame() {
    if (!Target) return;
    const float dt = GetEngine().GetTime().DeltaTime();
    Transform& rig = GetTransform();
    const glm::vec3 position = Step(rig.Position(), DesiredPosition(), Approach(dt, PositionDamping));
    // Swinging round, the rig keeps its eyes on the target, or the turn would carry the target out of the picture.
    const float turnShare = mSwinging ? 1.0f : Approach(dt, RotationDamping);
    const glm::quat rotation = glm::slerp(rig.Rotation(), DesiredRotation(position), turnShare);
    rig.SetPositionAndRotation(position, rotation);
}

}  // namespace bw
