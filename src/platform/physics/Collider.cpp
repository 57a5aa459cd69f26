/*
 * Ties a collider's place in a PhysicsWorld to its component's life: enabling adds it, disabling
 * or destruction removes it, and changed settings are reported in between. A non-null mWorld marks
 * membership and gates those reports and removals.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsValidation.h"
#include "platform/physics/PhysicsWorld.h"

namespace bw {

Collider::Collider() = default;

Collider::~Collider() {
    // Only a scene freed without unloading gets here while still in a world; it leaves without callbacks.
    if (mWorld) mWorld->RemoveCollider(*this, true);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (mIsTrigger == isTrigger) return;
    mIsTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3 &center) {
    if (mCenter == center) return;
    mCenter = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Outside a world the setters just store their values.
    if (mWorld) mWorld->ColliderChanged(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld *world = PhysicsWorld::Of(*this)) world->AddCollider(*this);
}

void Collider::OnDisable() {
    // Leaves the world it joined, without looking one up again; a collider that never joined does
    // nothing.
    if (mWorld) mWorld->RemoveCollider(*this);
}

Status Collider::Validate() const {
    if (Status s = physics::CheckTransform(GetTransform()); !s) return s;
    if (Status s = physics::CheckFinite("center", mCenter); !s) return s;
    return CheckShape();
}

void Collider::Describe(ClassInfo<Collider> &c) {
    c.Field("isTrigger", &Collider::mIsTrigger);
    c.Field("center", &Collider::mCenter);
}

}  // namespace bw
