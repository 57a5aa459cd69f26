/*
 * Turns an edge-length vector into a Bullet box and reports real size changes through
 * ShapeChanged.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsValidation.h"

#include <algorithm>

namespace bw {

void BoxCollider::SetSize(const glm::vec3 &size) {
    if (mSize == size) return;
    mSize = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3 &scale) const {
    // Bullet takes half extents, and abs lets a mirrored scale work: size (1, 2, 1) at scale (-2,
    // 1, 1) gives (1, 1, 0.5).
    const glm::vec3 half = glm::abs(mSize * scale) * 0.5f;
    if (!physics::Finite(half) || !(half.x > 0 && half.y > 0 && half.z > 0)) return nullptr;
    auto box = std::make_unique<btBoxShape>(physics::ToBt(half));
    // Bullet keeps the margin inside the box; small boxes need a smaller one to keep their size.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

Status BoxCollider::CheckShape() const {
    // Looks at the unscaled size only; BuildShape tests again after scaling, where a zero scale
    // can still flatten the box.
    if (!physics::Finite(mSize) || !(mSize.x > 0 && mSize.y > 0 && mSize.z > 0)) {
        return Status::Failure("size: every edge must be above zero (got " + physics::FormatVector(mSize) + ")");
    }
    return {};
}

void BoxCollider::Describe(ClassInfo<BoxCollider> &c) {
    c.Base<Collider>();
    c.Field("size", &BoxCollider::mSize);
}

}  // namespace bw
