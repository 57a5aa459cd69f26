/*
 * Builds a Bullet capsule from a radius, a full height and an axis, all under the object's scale.
 * The setters skip equal values and pass real changes to ShapeChanged. CheckShape tests the
 * unscaled fields, while BuildShape tests the scaled results and returns null when they are
 * unusable.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsValidation.h"

#include <algorithm>
#include <cmath>

namespace bw {

void CapsuleCollider::SetRadius(float radius) {
    if (mRadius == radius) return;
    mRadius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (mHeight == height) return;
    mHeight = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    if (mDirection == direction) return;
    mDirection = direction;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3 &scale) const {
    const glm::vec3 s = glm::abs(scale);
    // The enum value doubles as a vector index, so X, Y and Z must stay 0, 1 and 2.
    const int axis = static_cast<int>(mDirection);
    // A capsule is round, so the larger cross scale wins. Along Y at scale (1, 3, 2), radius 0.5
    // becomes 1 and height 2 becomes 6, leaving a straight part of 4.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = mRadius * across;
    const float height = mHeight * s[axis];
    if (!std::isfinite(radius) || !std::isfinite(height) || !(radius > 0) || height < 0) return nullptr;
    // Bullet's height is the straight part between the caps.
    const float straight = std::max(0.0f, height - 2.0f * radius);
    switch (mDirection) {
        case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(radius, straight);
        case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(radius, straight);
        case CapsuleDirection::Y: break;
    }
    return std::make_unique<btCapsuleShape>(radius, straight);
}

Status CapsuleCollider::CheckShape() const {
    if (Status s = physics::CheckPositive("radius", mRadius); !s) return s;
    // Zero is allowed because BuildShape clamps the straight part to zero, which leaves a sphere.
    if (!std::isfinite(mHeight) || mHeight < 0) {
        return Status::Failure("height: must be zero or more (got " + physics::FormatNumber(mHeight) + ")");
    }
    return {};
}

void CapsuleCollider::Describe(ClassInfo<CapsuleCollider> &c) {
    c.Base<Collider>();
    c.Field("radius", &CapsuleCollider::mRadius);
    c.Field("height", &CapsuleCollider::mHeight);
    c.Field("direction", &CapsuleCollider::mDirection);
}

}  // namespace bw
