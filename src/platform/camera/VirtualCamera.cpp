/*
 * Works out where a virtual camera stands and looks, and passes the choice of live camera to the
 * CameraDirector. ViewPosition and ViewRotation derive the pose from Follow, LookAt and the
 * object's own transform, and OnLateFrame writes the result back to that transform. Enabling and
 * activating both stamp the camera from one counter shared by all cameras, so a higher stamp means
 * a more recent one until ResetOrder restarts the count.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraDirector.h"
#include "platform/core/Engine.h"

namespace bw {

namespace {
uint64_t gNextOrder = 1;
}  // namespace

void VirtualCamera::Describe(ClassInfo<VirtualCamera>& c) {
    c.Field("Priority", &VirtualCamera::Priority);
    c.Field("Follow", &VirtualCamera::Follow);
    c.Field("LookAt", &VirtualCamera::LookAt);
    c.Field("FollowOffset", &VirtualCamera::FollowOffset);
    c.Field("FieldOfView", &VirtualCamera::FieldOfView);
    c.Operation("Activate", &VirtualCamera::Activate);
    c.Operation("Deactivate", &VirtualCamera::Deactivate);
}

Status VirtualCamera::Validate() const {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too,
    // as are 0 and 180 themselves.
    if (!(FieldOfView > 0 && FieldOfView < 180)) return Status::Failure("FieldOfView: must be between 0 and 180");
    return {};
}

void VirtualCamera::ResetOrder() { gNextOrder = 1; }

void VirtualCamera::Touch() { mActivationOrder = gNextOrder++; }

void VirtualCamera::OnEnable() { Touch(); }

void VirtualCamera::Activate() {
    if (!Enabled()) SetEnabled(true);
    // A camera that was already enabled gets no OnEnable from the line above, so it is stamped
    // here; a second stamp after OnEnable only skips a number.
    Touch();
    if (CameraDirector* director = GetEngine().GetSubsystem<CameraDirector>()) {
        director->Activate(*this);
    } else {
        CameraDirector::WarnMissing();
    }
}

void VirtualCamera::Deactivate() { SetEnabled(false); }

bool VirtualCamera::IsLive() const {
    CameraDirector* director = GetEngine().GetSubsystem<CameraDirector>();
    return director && director->Live() == this;
}

namespace {
glm::vec3 PositionOf(const Transform& t, const DrawnPoses* drawn) { return drawn ? drawn->Position(t) : t.Position(); }
glm::quat RotationOf(const Transform& t, const DrawnPoses* drawn) { return drawn ? drawn->Rotation(t) : t.Rotation(); }
}  // namespace

glm::vec3 VirtualCamera::ViewPosition(const DrawnPoses* drawn) const {
    if (SceneObject* follow = Follow.Get()) return PositionOf(follow->GetTransform(), drawn) + FollowOffset;
    return PositionOf(GetTransform(), drawn);
}

glm::quat VirtualCamera::ViewRotation(const DrawnPoses* drawn) const {
    if (SceneObject* target = LookAt.Get()) {
        const glm::vec3 direction = PositionOf(target->GetTransform(), drawn) - ViewPosition(drawn);
        // This is a squared length, so the limit is a distance of 0.00001. Closer than that there
        // is no dependable direction to normalise, and the object's own rotation is used.
        if (glm::dot(direction, direction) > 1e-10f) return Transform::LookRotation(glm::normalize(direction));
    }
    return RotationOf(GetTransform(), drawn);
}

void VirtualCamera::OnLateFrame() {
    if (!Follow && !LookAt) return;
    // Position and rotation are both worked out before the transform is written, so neither is
    // computed from a half-updated pose.
    const glm::vec3 position = ViewPosition();
    const glm::quat rotation = ViewRotation();
    GetTransform().SetPositionAndRotation(position, rotation);
}

}  // namespace bw
