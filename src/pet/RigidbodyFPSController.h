#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <glm/glm.hpp>

#include <cstdint>

namespace bw {

class CapsuleCollider;
class JoystickEventAnimator;
class PetNetworkBridge;
class RigidBody;

// On the player root: owns the root's rigid body. Applies its own gravity (the
// engine's is switched off for the body), knows the pet is grounded when the
// body touched anything during the last physics step, jumps (the jump button,
// the space key, the actions of the context dispatcher) and reaches forward
// with the paw.
//
// Walking: the joystick turns the root, and this component walks it. Each
// physics step it asks the body for a character move of the walk the joystick
// made since the last step: swept, sliding along walls, up ledges of
// `stepHeight` and, while on the ground, down onto ground up to `groundSnap`
// below. A seated pet (its body kinematic) is left to the joystick and its seat.
//
// Grounded comes from contacts: the engine runs every OnPhysicsStep, then the
// simulation, then delivers contacts; a contact sets `grounded`, the next
// physics step reads and clears it.
class RigidbodyFPSController : public Component {
  public:
    static constexpr float cPunchGrowth = 0.25f;
    static constexpr float cPunchReach = 0.1f;
    static constexpr float cPunchSeconds = 0.25f;
    // The overlap with the floor a resting body keeps anyway; a jump lifts the body out of anything deeper.
    static constexpr float cGroundSlop = 0.04f;

    float gravity = 10.0f;
    bool canJump = true;
    // Apex height of a normal jump, under this component's gravity.
    float jumpHeight = 2.0f;
    // Ledges up to this high are walked onto.
    float stepHeight = 0.0f;
    // While on the ground, a walk keeps to ground up to this far below.
    float groundSnap = 0.15f;
    bool grounded = false;
    Ref<JoystickEventAnimator> joystickEvent;
    Ref<CapsuleCollider> bodyCollider;
    glm::vec3 bodyColliderCenter{0.0f};
    float bodyBolliderHeight = 0.0f;
    Ref<RigidBody> rigidBody;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
    Status Validate() const override;
    void OnContactEnter(const Contact& contact) override;
    void OnContactStay(const Contact& contact) override;

    // A normal jump: upward speed sqrt(2 * jumpHeight * gravity). The jump pose
    // starts even when refused.
    void Jump();
    // A jump with the given upward speed; unlike Jump it leaves canJump set.
    void JumpWithSpeed(float verticalSpeed);
    // Paw hit: the capsule reaches forward and grows for a quarter second.
    void Punch();

    // The upward speed a normal jump starts with.
    float JumpSpeed() const;

    static void Describe(ClassInfo<RigidbodyFPSController>& c);

  private:
    PetNetworkBridge* NetworkBridge() const;
    JoystickEventAnimator* Sibling() const { return joystickEvent.Get(); }
    void SetVerticalSpeed(float speed);
    // Takes the joystick's walk over while the body is dynamic, and asks for this step's move.
    void Walk(bool onGround);
    void LeaveGround();
    void LiftOutOfGround();
    void Touched(const Contact& contact);
    Routine PunchRoutine();

    uint64_t mSpaceHandledFrame = UINT64_MAX;
    // Physics steps seen, and the one whose contacts belong to the ground a jump
    // left.
    uint64_t mStep = 0;
    // Touches reported in these physics steps are the ground a jump is leaving.
    uint64_t mIgnoreTouchesFrom = UINT64_MAX;
    uint64_t mIgnoreTouchesTo = 0;
    // How deep the body sank into what it stands on, as the contacts of physics step mGroundDepthStep said.
    float mGroundDepth = 0.0f;
    uint64_t mGroundDepthStep = UINT64_MAX;
    bool mInStep = false;
    bool mWalkTaken = false;
};

}  // namespace bw
