/*
 * Drives one Animator from three sources: joystick events, calls from the movement controller, and
 * named operations. OnStart picks that Animator, and the methods that feed it return quietly while
 * there is none. A jump runs through HandleJump, then StartJumping after a short delay, and
 * StopJump once the controller finds the pet grounded; IsJumping is the state these share with the
 * joystick handler. Death is likewise two steps, with AnimateDead scheduling DestoryAnimator.
 */
#include "pet/JoystickEventAnimator.h"

#include "pet/RigidbodyFPSController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

namespace bw {

void JoystickEventAnimator::Describe(ClassInfo<JoystickEventAnimator>& c) {
    c.Field("IsJumping", &JoystickEventAnimator::IsJumping);
    c.Field("PetAnimator", &JoystickEventAnimator::PetAnimator);
    c.Operation("AnimIdle", &JoystickEventAnimator::AnimIdle);
    c.Operation("HandleJump", &JoystickEventAnimator::HandleJump);
    c.Operation("StartJumping", &JoystickEventAnimator::StartJumping);
    c.Operation("StopJump", &JoystickEventAnimator::StopJump);
    c.Operation("Scratch", &JoystickEventAnimator::Scratch);
    c.Operation("EatDrink", &JoystickEventAnimator::EatDrink);
    c.Operation("Sleep", &JoystickEventAnimator::Sleep);
    c.Operation("HitWithPaw", &JoystickEventAnimator::HitWithPaw);
    c.Operation("SwitchOnObject", &JoystickEventAnimator::SwitchOnObject);
    c.Operation("AnimateDead", &JoystickEventAnimator::AnimateDead);
    c.Operation("DestoryAnimator", &JoystickEventAnimator::DestoryAnimator);
}

void JoystickEventAnimator::OnEnable() { Subscribe(); }
void JoystickEventAnimator::OnDisable() { Unsubscribe(); }
// The handlers capture this, so none may outlive the component. After OnDisable has already
// unsubscribed, mSubscribed turns this call into a no-op.
void JoystickEventAnimator::OnDestroy() { Unsubscribe(); }

void JoystickEventAnimator::Subscribe() {
    // A second subscription would deliver each move twice.
    if (mSubscribed) return;
    mSubscribed = true;
    VirtualJoystick::MoveEvents().Subscribe(*this, [this](const JoystickMove& m) { On_JoystickMove(m); });
    VirtualJoystick::MoveEndEvents().Subscribe(*this, [this](const JoystickMove& m) { On_JoystickMoveEnd(m); });
}

void JoystickEventAnimator::Unsubscribe() {
    if (!mSubscribed) return;
    mSubscribed = false;
    VirtualJoystick::MoveEvents().UnsubscribeAll(*this);
    VirtualJoystick::MoveEndEvents().UnsubscribeAll(*this);
}

void JoystickEventAnimator::OnStart() {
    for (Animator* animator : Object().GetComponentsInChildren<Animator>()) {
        Log::Info("Animator : " + animator->Object().Name());
        // An animator that is already assigned is kept; otherwise the first active and enabled one
        // wins. The loop still runs on to log the rest.
        if (!PetAnimator && animator->IsActiveAndEnabled()) PetAnimator = *animator;
    }
}

Animator* JoystickEventAnimator::PetAnimatorOrNull() const { return PetAnimator.Get(); }

void JoystickEventAnimator::On_JoystickMove(const JoystickMove& move) {
    if (IsJumping) return;
    if (Animator* animator = PetAnimatorOrNull()) animator->SetFloat(MoveSpeedParam, move.vertical);
}

void JoystickEventAnimator::On_JoystickMoveEnd(const JoystickMove& move) {
    // The end of another joystick's move must not break off the walk.
    if (move.name == MoveJoystickName) AnimIdle();
}

void JoystickEventAnimator::AnimIdle() {
    Animator* animator = PetAnimatorOrNull();
    if (!animator) return;
    animator->SetFloat(MoveSpeedParam, 0.0f);
    animator->SetTrigger(IdleTrigger);
}

// The jump flag itself is not animation: a pet without a state machine still
// freezes its walk speed in the air.
void JoystickEventAnimator::HandleJump() {
    Log::Info("HandleJump");
    if (Animator* animator = PetAnimatorOrNull()) animator->SetBool(JumpingParam, true);
    // The pose flag goes up at once but IsJumping follows later, so joystick moves still change
    // the walk speed during the delay.
    Invoke("StartJumping", cStartJumpingDelay);
}

void JoystickEventAnimator::StartJumping() { IsJumping = true; }

void JoystickEventAnimator::StopJump() {
    if (Animator* animator = PetAnimatorOrNull()) animator->SetBool(JumpingParam, false);
    // The controller calls StopJump on every grounded physics step. Without this check each of
    // them would zero the walk speed and fire the idle trigger.
    if (IsJumping) {
        AnimIdle();
        IsJumping = false;
    }
}

void JoystickEventAnimator::FaceLevel(const SceneObject* obj) {
    if (!obj) return;
    Transform& root = GetTransform();
    const glm::vec3 from = root.Position();
    const glm::vec3 target = obj->GetTransform().Position();
    // Taking the root's own height keeps the look direction horizontal, so the pet does not tilt.
    const glm::vec3 level(target.x, from.y, target.z);
    // Looking at one's own position has no direction; keep the facing.
    if (glm::dot(level - from, level - from) < 1e-8f) return;
    root.LookAt(level);
    // The pet model may be turned under the root (the places' models face the root's -Z, the way the joystick
    // walks it): turn on about the vertical so that the model's front, not the root's +Z, faces the object.
    const Animator* model = PetAnimator.Get();
    if (!model) return;
    // The model's forward direction in the root's local space; its heading there is what the root
    // must be turned back by.
    const glm::vec3 front = glm::inverse(root.Rotation()) * model->GetTransform().Forward();
    if (front.x * front.x + front.z * front.z < 1e-8f) return;
    // The angle from +Z towards +X. A front of (0, 0, -1) gives atan2(0, -1) = pi, so the root
    // makes a half turn and its -Z side faces the object.
    const float yaw = std::atan2(front.x, front.z);
    root.SetRotation(root.Rotation() * glm::angleAxis(-yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void JoystickEventAnimator::Scratch(Ref<SceneObject> obj) {
    Animator* animator = PetAnimatorOrNull();
    if (!animator) return;
    FaceLevel(obj.Get());
    animator->SetTrigger(ScratchTrigger);
}

void JoystickEventAnimator::EatDrink(Ref<SceneObject> obj) {
    Animator* animator = PetAnimatorOrNull();
    if (!animator) return;
    FaceLevel(obj.Get());
    animator->SetTrigger(EatTrigger);
}

// The object is ignored, so unlike Scratch and EatDrink this does not turn the root.
void JoystickEventAnimator::Sleep(Ref<SceneObject> /*obj*/) {
    if (Animator* animator = PetAnimatorOrNull()) animator->SetTrigger(SleepTrigger);
}

void JoystickEventAnimator::HitWithPaw(Ref<SceneObject> /*obj*/) {
    if (Animator* animator = PetAnimatorOrNull()) animator->SetTrigger(PunchTrigger);
}

// With the controller's default gravity of 10, an upward speed of 20 peaks at 20 * 20 / (2 * 10) =
// 20 units, against 2 for a normal jump.
void JoystickEventAnimator::SwitchOnObject(Ref<SceneObject> obj) { JumpAt(obj, cSwitchOnJumpSpeed); }

void JoystickEventAnimator::JumpAt(Ref<SceneObject> /*obj*/, float jumpSpeed) {
    if (auto* controller = GetComponent<RigidbodyFPSController>()) controller->JumpWithSpeed(jumpSpeed);
}

// Without a state machine there is nothing to pose or freeze; the caller (the
// survival catch) carries on.
void JoystickEventAnimator::AnimateDead() {
    Animator* animator = PetAnimatorOrNull();
    if (!animator) return;
    animator->SetBool(DeadParam, true);
    Invoke("DestoryAnimator", 1.0f);
}

// Only disables the component; the Animator object stays and PetAnimator still refers to it.
void JoystickEventAnimator::DestoryAnimator() {
    if (Animator* animator = PetAnimatorOrNull()) animator->SetEnabled(false);
}

}  // namespace bw
