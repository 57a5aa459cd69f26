#pragma once

#include "interactions/PetMovement.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/input/VirtualJoystick.h"

#include <string_view>

namespace bw {

class Animator;

// On the player root "CharController": feeds the active pet model's animation
// state machine from the virtual joystick's global move events and from the
// actions other components trigger (jump, scratch, eat, sleep, paw hit, death).
// Every call that drives the state machine is skipped while the pet has none.
class JoystickEventAnimator : public Component, public PetMovement {
  public:
    static constexpr std::string_view MoveSpeedParam = "move_speed";
    static constexpr std::string_view IdleTrigger = "trigger_idle";
    static constexpr std::string_view JumpingParam = "jumping";
    static constexpr std::string_view ScratchTrigger = "trigger_scratch";
    static constexpr std::string_view EatTrigger = "trigger_eat";
    static constexpr std::string_view SleepTrigger = "trigger_sleep";
    static constexpr std::string_view PunchTrigger = "trigger_punch";
    static constexpr std::string_view DeadParam = "dead";
    static constexpr std::string_view MoveJoystickName = "Move_Turn_Joystick";
    static constexpr float cStartJumpingDelay = 0.1f;
    static constexpr float cSwitchOnJumpSpeed = 20.0f;

    // Set 0.1 s after a jump begins, cleared on landing; while set, joystick
    // moves leave the walk speed alone.
    bool IsJumping = false;
    // The first active animator on the root or below it, taken at the start step.
    Ref<Animator> PetAnimator;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnStart() override;

    void On_JoystickMove(const JoystickMove& move);
    void On_JoystickMoveEnd(const JoystickMove& move);
    void AnimIdle() override;
    void HandleJump();
    void StartJumping();
    void StopJump();
    // Turns the root to face the object (level, without tilting) and plays the
    // matching action.
    void Scratch(Ref<SceneObject> obj);
    void EatDrink(Ref<SceneObject> obj);
    void Sleep(Ref<SceneObject> obj);
    void HitWithPaw(Ref<SceneObject> obj);
    // Both jump with the sibling RigidbodyFPSController; nothing when there is
    // none.
    void SwitchOnObject(Ref<SceneObject> obj);
    void JumpAt(Ref<SceneObject> obj, float jumpSpeed);
    // "dead" on, and the state machine switched off a second later so the pose
    // freezes. Nothing without one.
    void AnimateDead();
    void DestoryAnimator();

    static void Describe(ClassInfo<JoystickEventAnimator>& c);

  private:
    Animator* PetAnimatorOrNull() const;
    void FaceLevel(const SceneObject* obj);
    void Subscribe();
    void Unsubscribe();

    bool mSubscribed = false;
};

}  // namespace bw
