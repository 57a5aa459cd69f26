/*
 * Points the object at the main camera's position in the late step, skipping frames that give no
 * usable direction.
 */
#include "pet/FaceCamera.h"

#include "platform/graphics/Camera.h"

#include <cmath>

namespace bw {

namespace {
constexpr float cMinDistanceSquared = 1e-10f;
}

void FaceCamera::Describe(ClassInfo<FaceCamera>& /*c*/) {}

void FaceCamera::OnLateFrame() {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    Transform& own = GetTransform();
    const glm::vec3 eye = camera->GetTransform().Position();
    const glm::vec3 direction = eye - own.Position();
    const float lengthSquared = glm::dot(direction, direction);
    // Written as a negated comparison so that NaN is rejected too; the threshold is squared, so it
    // means 1e-5 units.
    if (!(lengthSquared > cMinDistanceSquared) || !std::isfinite(lengthSquared)) return;
    own.LookAt(eye);
}

}  // namespace bw
