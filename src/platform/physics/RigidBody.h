#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace bw {

class Collider;
class PhysicsWorld;

// Makes its object (and the colliders below it that have no body of their own) one simulated body.
//
// A dynamic body is moved by the world: after each step its world pose is written to its transform. Setting the
// transform from code between steps puts the body there as given, through walls (velocity kept); a dynamic body
// under a moving parent is carried that way too. A kinematic body follows its transform (and so its parent and
// tweens) every step and pushes dynamic bodies aside. The body's origin is its object's origin.
//
// Two explicit ways to move a body by code:
// - MoveCharacter, asked for each physics step by whatever walks the body (the pet's controller, a driven
//   vehicle): a swept move that stops at walls and slides along them, steps up onto low ledges, keeps to the
//   ground and never ends inside a solid, however long the move. Works on dynamic and kinematic bodies.
// - Teleport: the body is put where it is told at once (a respawn, a seat, the end of a ride), never swept, and a
//   kinematic body does not push what it lands in.
//
// Gravity, drag and forces are applied per step as v = (v + (g + F/m)·dt) / (1 + drag·dt), which stays stable for
// any drag. Velocities set or forces added between steps take effect at the next step.
//
// Drawing between steps (interpolate, on by default): physics steps at its own rate, so a body the steps move
// (a dynamic body, or any body by MoveCharacter or MovePosition) is drawn between its poses of the last two
// steps, at the share of a step the frame's time has run into the next one (Time::StepFraction), and its children
// with it. Only the picture (the scene's DrawnPoses) sees that pose; the transform, game code and every query
// see the stepped one. A Teleport, a move of the transform by code, or a new scene draws it where it is at once.
//
// A body whose state becomes non-finite is frozen (made kinematic at its last good pose, velocities zero) and
// logged once; IsFrozen() tells. SetIsKinematic(false) thaws it.
class RigidBody : public Component {
  public:
    RigidBody();
    ~RigidBody() override;

    float Mass() const { return mMass; }
    void SetMass(float mass);
    bool IsKinematic() const { return mIsKinematic; }
    void SetIsKinematic(bool isKinematic);
    bool UseGravity() const { return mUseGravity; }
    void SetUseGravity(bool useGravity) { mUseGravity = useGravity; }
    float Drag() const { return mDrag; }
    void SetDrag(float drag) { mDrag = drag; }
    float AngularDrag() const { return mAngularDrag; }
    void SetAngularDrag(float drag) { mAngularDrag = drag; }
    bool Interpolates() const { return mInterpolate; }
    void SetInterpolate(bool interpolate);
    RigidbodyConstraints Constraints() const { return mConstraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3 &velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3 &radiansPerSecond);

    // World-frame force; AddRelativeForce takes it in the body's frame.
    void AddForce(const glm::vec3 &force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3 &force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3 &torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3 &torque, ForceMode mode = ForceMode::Force);
    // A push away from `center`, falling off linearly to nothing at `radius`; `upwardsModifier` moves the apparent
    // centre down so the push lifts.
    void AddExplosionForce(float force, const glm::vec3 &center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Impulse);

    // Moves the body at the next step: a kinematic body sweeps there (pushing what it meets), a dynamic one is
    // placed there. The transform follows after the step.
    void MovePosition(const glm::vec3 &position);
    void MoveRotation(const glm::quat &rotation);

    // A swept walk by `displacement` (world frame) at the next step; see the class comment. Several calls before
    // a step add up; the last call's options count. LastMove says what the last one did.
    void MoveCharacter(const glm::vec3 &displacement, const CharacterMoveOptions &options = {});
    const CharacterMoveResult &LastMove() const { return mLastMove; }
    // Puts the object and its body at the pose now; a character move asked for before is dropped.
    void Teleport(const glm::vec3 &position, const glm::quat &rotation);
    void Teleport(const glm::vec3 &position);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    bool IsFrozen() const { return mFrozen; }
    bool InWorld() const { return mWorld != nullptr; }
    // The world pose of the simulated body (the transform's until the body is in a world).
    glm::vec3 Position() const;
    glm::quat Rotation() const;

    void OnEnable() override;
    void OnDisable() override;
    Status Validate() const override;

    static void Describe(ClassInfo<RigidBody> &c);

  private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    bool IsDynamic() const { return !mIsKinematic && !mFrozen; }
    void Touched();
    bool HasPending() const;
    void ClearPending();

    // What the world reads for every body each step (PrepareStep, FinishStep), kept together.
    std::unique_ptr<btRigidBody> mBody;  // kept by the PhysicsWorld while the body is in it
    glm::vec3 mLastPosition{0.0f};       // the pose last written to (or read from) the transform
    glm::quat mLastRotation{1, 0, 0, 0};
    float mDrag = 0.0f;
    float mAngularDrag = 0.05f;
    bool mIsKinematic = false;
    bool mFrozen = false;
    bool mUseGravity = true;
    bool mHasMoveTarget = false;
    bool mMaybePending = false;  // set by every Add...; HasPending then looks at the values
    std::vector<Collider *> mTriggers;

    float mMass = 1.0f;
    RigidbodyConstraints mConstraints = RigidbodyConstraints::None;
    glm::vec3 mVelocity{0.0f};
    glm::vec3 mAngularVelocity{0.0f};

    // Accumulated until the next step, world frame.
    glm::vec3 mPendingForce{0.0f};
    glm::vec3 mPendingImpulse{0.0f};
    glm::vec3 mPendingVelocityChange{0.0f};
    glm::vec3 mPendingTorque{0.0f};
    glm::vec3 mPendingAngularAcceleration{0.0f};
    glm::vec3 mPendingAngularImpulse{0.0f};
    glm::vec3 mPendingAngularVelocityChange{0.0f};
    glm::vec3 mMovePosition{0.0f};
    glm::quat mMoveRotation{1, 0, 0, 0};
    bool mHasCharacterMove = false;
    glm::vec3 mCharacterMove{0.0f};
    CharacterMoveOptions mCharacterOptions;
    CharacterMoveResult mLastMove;

    // Kept by the PhysicsWorld while the body is in it.
    PhysicsWorld *mWorld = nullptr;
    int mBodyId = 0;
    std::unique_ptr<btCollisionShape> mOwnShape;  // a compound of several colliders, or an empty shape
    std::vector<Collider *> mSolids;              // every solid collider riding on the body
    std::vector<Collider *> mParts;               // those in the body's shape, in the compound's child order
    glm::vec3 mBuiltScale{1.0f};                  // its object's lossy scale when its colliders were last built
    bool mHasChildRiders = false;                 // colliders on objects below it, whose scale is checked one by one
    bool mLoggedFrozen = false;
    bool mQueuedRebuild = false;
    bool mTouched = false;        // listed by the world as having forces or a move target for the next step
    bool mInDynamicList = false;  // listed by the world as a dynamic Bullet body
    uint64_t mMovedStep = 0;      // the world's step in which it was last listed as moved
    uint64_t mWokenAt = 0;        // the world's count of Bullet steps when it was last woken (kinematic bodies)
    bool mWoken = false;
    // The pose it had when the last step that moved it began, and that step (0: none to draw from).
    bool mInterpolate = true;
    glm::vec3 mStepFromPosition{0.0f};
    glm::quat mStepFromRotation{1, 0, 0, 0};
    uint64_t mStepFromStep = 0;
};

}  // namespace bw
