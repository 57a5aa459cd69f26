#include "pet/RigidbodyFPSController.h"

#include "pet/JoystickEventAnimator.h"
#include "pet/PetNetworkBridge.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace bw {

void RigidbodyFPSController::Describe(ClassInfo<RigidbodyFPSController>& c) {
    c.Field("gravity", &RigidbodyFPSController::gravity);
    c.Field("canJump", &RigidbodyFPSController::canJump);
    c.Field("jumpHeight", &RigidbodyFPSController::jumpHeight);
    c.Field("stepHeight", &RigidbodyFPSController::stepHeight);
    c.Field("groundSnap", &RigidbodyFPSController::groundSnap);
    c.Field("grounded", &RigidbodyFPSController::grounded);
    c.Field("joystickEvent", &RigidbodyFPSController::joystickEvent);
    c.Field("bodyCollider", &RigidbodyFPSController::bodyCollider);
    c.Field("rigidBody", &RigidbodyFPSController::rigidBody);
    c.Operation("Jump", &RigidbodyFPSController::Jump);
    c.Operation("JumpWithSpeed", &RigidbodyFPSController::JumpWithSpeed);
    c.Operation("Punch", &RigidbodyFPSController::Punch);
}

void RigidbodyFPSController::OnCreate() {
    RigidBody* body = GetComponent<RigidBody>();
    if (!body) {
        Log::Warning("RigidbodyFPSController on " + Name() + ": no RigidBody; the pet will not move or jump");
        return;
    }
    rigidBody = *body;
    body->SetConstraints(body->Constraints() | RigidbodyConstraints::FreezeRotation);
    body->SetUseGravity(false);
}

void RigidbodyFPSController::OnStart() {
    if (!joystickEvent) {
        if (auto* sibling = GetComponent<JoystickEventAnimator>()) joystickEvent = *sibling;
    }
    if (!bodyCollider) {
        if (auto* capsule = GetComponent<CapsuleCollider>()) bodyCollider = *capsule;
    }
    if (CapsuleCollider* capsule = bodyCollider.Get()) {
        bodyColliderCenter = capsule->Center();
        bodyBolliderHeight = capsule->Height();
    }
}

Status RigidbodyFPSController::Validate() const {
    if (!std::isfinite(stepHeight) || stepHeight < 0.0f) return Status::Failure("stepHeight must be 0 or more");
    if (!std::isfinite(groundSnap) || groundSnap < 0.0f) return Status::Failure("groundSnap must be 0 or more");
    return {};
}

void RigidbodyFPSController::OnEnable() { mWalkTaken = false; }

void RigidbodyFPSController::OnDisable() {
    VirtualJoystick::ReleaseWalk(*this);
    mWalkTaken = false;
}

void RigidbodyFPSController::Walk(bool onGround) {
    RigidBody* body = rigidBody.Get();
    const bool walks = body && !body->IsKinematic();
    if (walks != mWalkTaken) {
        mWalkTaken = walks;
        if (walks) {
            VirtualJoystick::TakeWalk(Object(), *this);
        } else {
            VirtualJoystick::ReleaseWalk(*this);
        }
    }
    if (!walks) return;
    const glm::vec3 walk = VirtualJoystick::TakePendingWalk(Object());
    if (walk == glm::vec3(0.0f)) return;
    CharacterMoveOptions options;
    options.stepHeight = stepHeight;
    // Not while rising: a jump beside a wall (walls count as ground) would be pulled back down.
    options.snapDistance = onGround && body->Velocity().y <= 0.0f ? groundSnap : 0.0f;
    body->MoveCharacter(walk, options);
}

void RigidbodyFPSController::OnPhysicsStep() {
    ++mStep;
    mInStep = true;
    if (grounded) {
        canJump = true;
        if (JoystickEventAnimator* sibling = Sibling()) sibling->StopJump();
        // Input holds one frame's record through all of that frame's physics
        // steps: one jump per press of the jump action (space, the pad's A).
        const Input* input = GetEngine().GetSubsystem<Input>();
        const uint64_t frame = GetEngine().GetTime().FrameCount();
        if (input && input->Record().Pressed("Jump") && mSpaceHandledFrame != frame) {
            mSpaceHandledFrame = frame;
            Jump();
        }
    }
    Walk(grounded);
    if (RigidBody* body = rigidBody.Get()) body->AddForce(glm::vec3(0.0f, -gravity * body->Mass(), 0.0f));
    grounded = false;
    mInStep = false;
}

// Any touch counts, walls included: the pet can jump off whatever it leans
// against.
void RigidbodyFPSController::OnContactEnter(const Contact& contact) { Touched(contact); }
void RigidbodyFPSController::OnContactStay(const Contact& contact) { Touched(contact); }

void RigidbodyFPSController::Touched(const Contact& contact) {
    if (mStep >= mIgnoreTouchesFrom && mStep <= mIgnoreTouchesTo) return;
    grounded = true;
    // Ground below (the normal points up at the pet): how far the body is pressed into it this step.
    if (contact.normal.y > 0.5f) {
        if (mGroundDepthStep != mStep) {
            mGroundDepthStep = mStep;
            mGroundDepth = 0.0f;
        }
        mGroundDepth = std::max(mGroundDepth, -contact.separation);
    }
}

// A jump that starts while the body is still pressed into the floor (it landed hard on a bouncing pad and jumps
// again a step later) would start lower and lose the solver's push-out to it, so repeated bounces would not reach
// the first one's height. Setting the body on the floor's surface first makes every jump start from rest height.
void RigidbodyFPSController::LiftOutOfGround() {
    RigidBody* body = rigidBody.Get();
    // Contacts are delivered after a step's simulation: this step's if they came already, else the last one's.
    const bool recent = mGroundDepthStep != UINT64_MAX && mGroundDepthStep + 1 >= mStep;
    if (!body || !recent || mGroundDepth <= cGroundSlop) return;
    body->MovePosition(body->Position() + glm::vec3(0.0f, mGroundDepth - cGroundSlop, 0.0f));
    mGroundDepth = 0.0f;
}

float RigidbodyFPSController::JumpSpeed() const { return std::sqrt(2.0f * jumpHeight * gravity); }

PetNetworkBridge* RigidbodyFPSController::NetworkBridge() const { return GetComponent<PetNetworkBridge>(); }

void RigidbodyFPSController::SetVerticalSpeed(float speed) {
    RigidBody* body = rigidBody.Get();
    if (!body) return;
    const glm::vec3 velocity = body->Velocity();
    body->SetVelocity(glm::vec3(velocity.x, speed, velocity.z));
}

void RigidbodyFPSController::Jump() {
    if (JoystickEventAnimator* sibling = Sibling()) sibling->HandleJump();
    if (PetNetworkBridge* bridge = NetworkBridge()) {
        if (!bridge->IsMine()) return;
        bridge->SendJump();
    }
    if (!canJump) return;
    LiftOutOfGround();
    SetVerticalSpeed(JumpSpeed());
    canJump = false;
    LeaveGround();
}

void RigidbodyFPSController::JumpWithSpeed(float verticalSpeed) {
    Log::Info("JumpWithSpeed " + Log::Number(verticalSpeed));
    if (JoystickEventAnimator* sibling = Sibling()) sibling->HandleJump();
    Log::Info(std::string("canJump :") + (canJump ? "True" : "False"));
    if (!canJump) return;
    LiftOutOfGround();
    SetVerticalSpeed(verticalSpeed);
    LeaveGround();
}

// The contacts that made the pet grounded are those of the ground it is
// leaving, and the simulation step that starts the jump still reports them
// (contacts are found before bodies move). Counted, they would land the pet at
// once: the jump pose cleared before it is ever shown and canJump re-armed in
// mid-air. A jump made after a step's simulation (a bouncing pad's trigger
// callback) also comes before that step's remaining contacts are delivered:
// those are ignored too, or the pad would jump the pet again from a step or two
// higher up and it would fly past its jump height.
void RigidbodyFPSController::LeaveGround() {
    grounded = false;
    mIgnoreTouchesFrom = mStep;
    mIgnoreTouchesTo = mInStep ? mStep : mStep + 1;
}

void RigidbodyFPSController::Punch() { StartRoutine(PunchRoutine()); }

// Every hit restores the capsule as it was at the start step, so overlapping
// hits never grow it twice.
Routine RigidbodyFPSController::PunchRoutine() {
    JoystickEventAnimator* sibling = Sibling();
    Log::Info("HandlePunch " + (sibling ? sibling->Name() + " (JoystickEventAnimator)" : std::string("null")));
    if (sibling) sibling->HitWithPaw(Ref<SceneObject>{});
    if (PetNetworkBridge* bridge = NetworkBridge()) bridge->SendPunch();
    if (CapsuleCollider* capsule = bodyCollider.Get()) {
        capsule->SetHeight(bodyBolliderHeight + cPunchGrowth);
        capsule->SetCenter(bodyColliderCenter - glm::vec3(0.0f, 0.0f, cPunchReach));
    }
    co_await WaitSeconds{cPunchSeconds};
    if (CapsuleCollider* capsule = bodyCollider.Get()) {
        capsule->SetHeight(bodyBolliderHeight);
        capsule->SetCenter(bodyColliderCenter);
    }
}

}  // namespace bw
