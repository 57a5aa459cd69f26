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

void FollowCamera::OnLateFrame() {
    if (!Target) return;
    const float dt = GetEngine().GetTime().DeltaTime();
    Transform& rig = GetTransform();
    const glm::vec3 position = glm::mix(rig.Position(), DesiredPosition(), Approach(dt, PositionDamping));
    const glm::quat rotation = glm::slerp(rig.Rotation(), DesiredRotation(position), Approach(dt, RotationDamping));
    rig.SetPositionAndRotation(position, rotation);
}

}  // namespace bw
