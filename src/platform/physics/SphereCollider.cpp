/*
 * Builds a Bullet sphere from the radius and the object's scale, and reports a changed radius
 * through ShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsValidation.h"

#include <algorithm>
#include <cmath>

namespace bw {

void SphereCollider::SetRadius(float radius) {
    if (mRadius == radius) return;
    mRadius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3 &scale) const {
    const glm::vec3 s = glm::abs(scale);
    // Mirrored axes count by size: radius 0.5 with scale (1, -3, 2) gives 1.5.
    const float radius = mRadius * std::max({s.x, s.y, s.z});
    // A zero scale, a radius of zero or below, or an overflow gives no shape.
    if (!std::isfinite(radius) || !(radius > 0)) return nullptr;
    return std::make_unique<btSphereShape>(radius);
}

Status SphereCollider::CheckShape() const { return physics::CheckPositive("radius", mRadius); }

void SphereCollider::Describe(ClassInfo<SphereCollider> &c) {
    c.Base<Collider>();
    c.Field("radius", &SphereCollider::mRadius);
}

}  // namespace bw
