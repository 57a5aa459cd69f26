/*
 * Keeps a rigid body's settings and queued motion, and passes them on to its physics world and
 * Bullet body when these exist. Mass, kinematic and constraint changes are stored first and then
 * reported to the world, while velocities go straight to a dynamic Bullet body. Forces, torques,
 * move targets and character moves are only recorded here, with Touched telling the world that
 * something is waiting. Enabling adds the body to a world, and disabling or destroying it takes it
 * out. Both mWorld and mBody may be null, in which case setters just store and pose reads fall
 * back to the transform.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsValidation.h"
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

namespace bw {

using physics::ToBt;
using physics::ToGlm;

RigidBody::RigidBody() = default;

// Covers a body that still has a world when destroyed, so the world is told before the object goes
// away.
RigidBody::~RigidBody() {
    if (mWorld) mWorld->RemoveBody(*this);
}

// An unchanged value returns early and spares the world a BodyChanged call. The range is not
// checked here but in Validate.
void RigidBody::SetMass(float mass) {
    if (mMass == mass) return;
    mMass = mass;
    if (mWorld) mWorld->BodyChanged(*this);
}

void RigidBody::SetIsKinematic(bool isKinematic) {
    // While mFrozen is set, even an unchanged value goes through, because this call also lifts the
    // freeze and the world has to hear of it.
    if (mIsKinematic == isKinematic && !mFrozen) return;
    mIsKinematic = isKinematic;
    mFrozen = false;
    if (mWorld) mWorld->BodyChanged(*this);
}

void RigidBody::SetInterpolate(bool interpolate) {
    mInterpolate = interpolate;
    if (!interpolate) mStepFromStep = 0;
}

void RigidBody::SetConstraints(RigidbodyConstraints constraints) {
    if (mConstraints == constraints) return;
    mConstraints = constraints;
    if (mWorld) mWorld->BodyChanged(*this);
}

// With a Bullet body, this is the simulated velocity, which gravity and contacts may have moved
// away from the last value set.
glm::vec3 RigidBody::Velocity() const { return mBody ? ToGlm(mBody->getLinearVelocity()) : mVelocity; }

// The field is stored in every case, but Bullet is given the value only on a dynamic body. Setting
// a velocity does not wake a Bullet body by itself, so without activate a sleeping one would stay
// still.
void RigidBody::SetVelocity(const glm::vec3 &velocity) {
    mVelocity = velocity;
    if (mBody && IsDynamic()) {
        mBody->setLinearVelocity(ToBt(velocity));
        mBody->activate(true);
    }
}

glm::vec3 RigidBody::AngularVelocity() const { return mBody ? ToGlm(mBody->getAngularVelocity()) : mAngularVelocity; }

void RigidBody::SetAngularVelocity(const glm::vec3 &radiansPerSecond) {
    mAngularVelocity = radiansPerSecond;
    if (mBody && IsDynamic()) {
        mBody->setAngularVelocity(ToBt(radiansPerSecond));
        mBody->activate(true);
    }
}

// The mTouched check keeps repeated calls between two notes from reporting the same body again.
void RigidBody::Touched() {
    if (mWorld && !mTouched) mWorld->NoteTouched(*this);
}

void RigidBody::AddForce(const glm::vec3 &force, ForceMode mode) {
    mMaybePending = true;
    Touched();
    switch (mode) {
        case ForceMode::Force: mPendingForce += force; break;
        // Acceleration becomes a force using the mass at the time of the call: mass 2 and
        // acceleration (0, 3, 0) add (0, 6, 0). A later SetMass does not rescale what is already
        // queued.
        case ForceMode::Acceleration: mPendingForce += force * mMass; break;
        case ForceMode::Impulse: mPendingImpulse += force; break;
        case ForceMode::VelocityChange: mPendingVelocityChange += force; break;
    }
}

// The vector is turned by the rotation at call time, so turning the body afterwards does not
// redirect a force already queued.
void RigidBody::AddRelativeForce(const glm::vec3 &force, ForceMode mode) { AddForce(Rotation() * force, mode); }

void RigidBody::AddTorque(const glm::vec3 &torque, ForceMode mode) {
    mMaybePending = true;
    Touched();
    switch (mode) {
        case ForceMode::Force: mPendingTorque += torque; break;
        // Kept in its own sum instead of being multiplied by mMass, since resistance to turning
        // depends on the inertia, not on the mass alone.
        case ForceMode::Acceleration: mPendingAngularAcceleration += torque; break;
        case ForceMode::Impulse: mPendingAngularImpulse += torque; break;
        case ForceMode::VelocityChange: mPendingAngularVelocityChange += torque; break;
    }
}

void RigidBody::AddRelativeTorque(const glm::vec3 &torque, ForceMode mode) { AddTorque(Rotation() * torque, mode); }

// Pushes the body away from a point lowered by upwardsModifier, which tilts the push upwards.
// Distance runs from that lowered point to Position(), so the modifier also affects falloff and
// cutoff. Force 100, radius 10 and distance 4 give a falloff of 0.6 and a push of 60. A radius of
// zero or less means full force at any distance.
void RigidBody::AddExplosionForce(float force, const glm::vec3 &center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const glm::vec3 origin = center - glm::vec3(0.0f, upwardsModifier, 0.0f);
    const glm::vec3 away = Position() - origin;
    const float distance = glm::length(away);
    // Beyond the radius the falloff would turn negative and pull the body inwards.
    if (radius > 0 && distance > radius) return;
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // At the centre there is no direction to divide out, so the push goes straight up.
    const glm::vec3 direction = distance > 1e-6f ? away / distance : glm::vec3(0, 1, 0);
    AddForce(direction * (force * falloff), mode);
}

void RigidBody::MovePosition(const glm::vec3 &position) {
    // The first call fills the other half of the target with the current pose. Later calls leave
    // it alone, so MovePosition and MoveRotation combine in either order.
    if (!mHasMoveTarget) mMoveRotation = Rotation();
    mHasMoveTarget = true;
    mMovePosition = position;
    Touched();
}

void RigidBody::MoveRotation(const glm::quat &rotation) {
    if (!mHasMoveTarget) mMovePosition = Position();
    mHasMoveTarget = true;
    mMoveRotation = glm::normalize(rotation);
    Touched();
}

void RigidBody::MoveCharacter(const glm::vec3 &displacement, const CharacterMoveOptions &options) {
    if (!physics::Finite(displacement)) {
        Log::Warning("RigidBody on \"" + Name() + "\": MoveCharacter by a non-finite displacement; not moved");
        return;
    }
    // Moves add up while one is waiting: (1, 0, 0) then (0, 0, 2) queue (1, 0, 2). Otherwise the
    // old sum is stale and is replaced. The options of the latest call apply to the whole sum.
    mCharacterMove = mHasCharacterMove ? mCharacterMove + displacement : displacement;
    mCharacterOptions = options;
    mHasCharacterMove = true;
    Touched();
}

void RigidBody::Teleport(const glm::vec3 &position) { Teleport(position, GetTransform().Rotation()); }

// A non-finite pose is refused before anything changes. The transform is set before
// PlaceTeleported, so the world is called with the new pose already in place.
void RigidBody::Teleport(const glm::vec3 &position, const glm::quat &rotation) {
    if (!physics::Finite(position) || !physics::Finite(rotation)) {
        Log::Warning("RigidBody on \"" + Name() + "\": Teleport to a non-finite pose; not moved");
        return;
    }
    // Queued moves were meant for the old place and would drag the body away from the new one.
    // Pending forces are not cleared here.
    mHasCharacterMove = false;
    mHasMoveTarget = false;
    GetTransform().SetPositionAndRotation(position, rotation);
    // Drawn at the new place at once: nothing blends across the jump.
    mStepFromStep = 0;
    GetScene().Drawn().Forget(GetTransform());
    if (mWorld) mWorld->PlaceTeleported(*this);
}

bool RigidBody::IsSleeping() const { return mBody && !mBody->isActive(); }

// Velocities are zeroed first so that the body does not resume its old motion when it wakes.
void RigidBody::Sleep() {
    if (!mBody || !IsDynamic()) return;
    mBody->setLinearVelocity(btVector3(0, 0, 0));
    mBody->setAngularVelocity(btVector3(0, 0, 0));
    mBody->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
    if (mBody && IsDynamic()) mBody->activate(true);
}

glm::vec3 RigidBody::Position() const {
    return mBody ? ToGlm(mBody->getWorldTransform().getOrigin()) : GetTransform().Position();
}

glm::quat RigidBody::Rotation() const {
    return mBody ? ToGlm(mBody->getWorldTransform().getRotation()) : GetTransform().Rotation();
}

// The flag only says that something was added, and saves comparing seven vectors when nothing was.
// Adding (0, 5, 0) and then (0, -5, 0) leaves it set, yet the sums are zero and the result is
// false.
bool RigidBody::HasPending() const {
    if (!mMaybePending) return false;
    const glm::vec3 zero(0.0f);
    return mPendingForce != zero || mPendingImpulse != zero || mPendingVelocityChange != zero ||
           mPendingTorque != zero || mPendingAngularAcceleration != zero || mPendingAngularImpulse != zero ||
           mPendingAngularVelocityChange != zero;
}

void RigidBody::ClearPending() {
    mMaybePending = false;
    mPendingForce = mPendingImpulse = mPendingVelocityChange = glm::vec3(0.0f);
    mPendingTorque = mPendingAngularAcceleration = mPendingAngularImpulse = mPendingAngularVelocityChange =
        glm::vec3(0.0f);
}

void RigidBody::OnEnable() {
    // Of may return null; the body then joins no world here.
    if (PhysicsWorld *world = PhysicsWorld::Of(*this)) world->AddBody(*this);
}

void RigidBody::OnDisable() {
    if (mWorld) mWorld->RemoveBody(*this);
    mStepFromStep = 0;
    GetScene().Drawn().Forget(GetTransform());
}

// Returns the first failure found. A kinematic body may have zero mass, but its mass must still be
// finite. The velocities checked are the stored fields, not Bullet's current ones.
Status RigidBody::Validate() const {
    if (Status s = physics::CheckTransform(GetTransform()); !s) return s;
    if (!std::isfinite(mMass) || (!mIsKinematic && !(mMass > 0))) {
        return Status::Failure("mass: must be above zero on a dynamic body (got " + physics::FormatNumber(mMass) + ")");
    }
    if (!std::isfinite(mDrag) || mDrag < 0) {
        return Status::Failure("drag: must be zero or more (got " + physics::FormatNumber(mDrag) + ")");
    }
    if (!std::isfinite(mAngularDrag) || mAngularDrag < 0) {
        return Status::Failure("angularDrag: must be zero or more (got " + physics::FormatNumber(mAngularDrag) + ")");
    }
    if (Status s = physics::CheckFinite("velocity", mVelocity); !s) return s;
    return physics::CheckFinite("angularVelocity", mAngularVelocity);
}

// Fields are bound to the members themselves, not to the setters, so the setters' BodyChanged
// calls are not part of this binding.
void RigidBody::Describe(ClassInfo<RigidBody> &c) {
    c.Field("mass", &RigidBody::mMass);
    c.Field("isKinematic", &RigidBody::mIsKinematic);
    c.Field("useGravity", &RigidBody::mUseGravity);
    c.Field("drag", &RigidBody::mDrag);
    c.Field("angularDrag", &RigidBody::mAngularDrag);
    c.Field("constraints", &RigidBody::mConstraints);
    c.Field("velocity", &RigidBody::mVelocity);
    c.Field("angularVelocity", &RigidBody::mAngularVelocity);
    c.Field("interpolate", &RigidBody::mInterpolate);
    c.Operation("Sleep", &RigidBody::Sleep);
    c.Operation("WakeUp", &RigidBody::WakeUp);
}

}  // namespace bw
