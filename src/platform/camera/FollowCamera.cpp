#include "platform/camera/FollowCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <cmath>

namespace bw {

namespace {
// The share of the remaining gap closed over `dt` by a first-order lag with time constant `damping`.
float Approach(float dt, float damping) { return damping > 0 ? 1.0f - std::exp(-dt / damping) : 1.0f; }

// `share` of the way from `from` to `to`. Seen from above, the rig's way round the target at `centre`: a swing from
// in front of it to behind it (the welcome view handing over to the follow) would go straight through it, so a
// large turn goes round it instead, turning, closing the distance and rising together, until the rig is nearly
// there. `swinging` carries that from frame to frame.
glm::vec3 Swing(const glm::vec3& from, const glm::vec3& to, const glm::vec3& centre, float share, bool& swinging) {
    const glm::vec3 straight = glm::mix(from, to, share);
    const glm::vec2 a(from.x - centre.x, from.z - centre.z);
    const glm::vec2 b(to.x - centre.x, to.z - centre.z);
    const float ra = glm::length(a), rb = glm::length(b);
    if (ra < 1e-3f || rb < 1e-3f) {
        swinging = false;
        return straight;
    }
    const float turn = std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b));
    if (std::fabs(turn) >= FollowCamera::cSwingRadians) swinging = true;
    if (std::fabs(turn) < FollowCamera::cSwingEndRadians) swinging = false;
    if (!swinging) return straight;
    const float angle = std::atan2(a.y, a.x) + turn * share;
    const float radius = ra + (rb - ra) * share;
    return {centre.x + radius * std::cos(angle), straight.y, centre.z + radius * std::sin(angle)};
}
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

glm::vec3 FollowCamera::PlaceFor(const glm::vec3& targetPosition, const glm::quat& targetRotation) const {
    return targetPosition + (OffsetInTargetSpace ? targetRotation * Offset : Offset);
}

glm::quat FollowCamera::TurnFor(const glm::vec3& targetPosition, const glm::vec3& from,
                                const glm::quat& otherwise) const {
    if (!LookAtTarget) return otherwise;
    const glm::vec3 direction = targetPosition + LookAtOffset - from;
    if (glm::dot(direction, direction) < 1e-10f) return otherwise;
    return Transform::LookRotation(glm::normalize(direction));
}

glm::vec3 FollowCamera::DesiredPosition() const {
    SceneObject* target = Target.Get();
    if (!target) return GetTransform().Position();
    const Transform& t = target->GetTransform();
    return PlaceFor(t.Position(), t.Rotation());
}

glm::quat FollowCamera::DesiredRotation(const glm::vec3& from) const {
    SceneObject* target = Target.Get();
    if (!target) return GetTransform().Rotation();
    return TurnFor(target->GetTransform().Position(), from, GetTransform().Rotation());
}

void FollowCamera::SnapToTarget() {
    if (!Target) return;
    const glm::vec3 position = DesiredPosition();
    GetTransform().SetPositionAndRotation(position, DesiredRotation(position));
}

void FollowCamera::OnLateFrame() {
    SceneObject* target = Target.Get();
    if (!target) return;
    const float dt = GetEngine().GetTime().DeltaTime();
    const float closePosition = Approach(dt, PositionDamping);
    const float closeRotation = Approach(dt, RotationDamping);
    Transform& rig = GetTransform();
    const glm::vec3 was = rig.Position();
    const glm::quat wasTurned = rig.Rotation();
    if (!mHasDrawn || was != mPlacedPosition || wasTurned != mPlacedRotation) {
        mDrawnPosition = was;
        mDrawnRotation = wasTurned;
    }
    // Swinging round, the rig keeps its eyes on the target, or the turn would carry it out of the picture.
    const glm::vec3 position =
        Swing(was, DesiredPosition(), target->GetTransform().Position(), closePosition, mSwinging);
    const glm::quat rotation = glm::slerp(wasTurned, DesiredRotation(position), mSwinging ? 1.0f : closeRotation);
    rig.SetPositionAndRotation(position, rotation);
    mPlacedPosition = rig.Position();
    mPlacedRotation = rig.Rotation();

    DrawnPoses& drawn = GetScene().Drawn();
    const Transform& followed = target->GetTransform();
    const glm::vec3 targetDrawn = drawn.Position(followed);
    mDrawnPosition = Swing(mDrawnPosition, PlaceFor(targetDrawn, drawn.Rotation(followed)), targetDrawn, closePosition,
                           mDrawnSwinging);
    mDrawnRotation = glm::slerp(mDrawnRotation, TurnFor(targetDrawn, mDrawnPosition, mDrawnRotation),
                                mDrawnSwinging ? 1.0f : closeRotation);
    mHasDrawn = true;
    drawn.Set(rig, mDrawnPosition, mDrawnRotation);
}

void FollowCamera::OnDisable() {
    mHasDrawn = false;
    GetScene().Drawn().Forget(GetTransform());
}

}  // namespace bw
