#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <array>
#include <string_view>

namespace bw {

class JoystickEventAnimator;
class VirtualJoystick;

// The pet's context-action dispatcher, on the player root "CharController".
// While the pet's trigger volume touches an object carrying one of the action
// tags, the action button is shown and the object becomes the current action
// object; pressing the button scores the object, runs its interaction, plays
// the matching pet action and, for most tags, locks the controls for the
// action's time.
//
// Touches arrive as trigger callbacks: the physics engine hands the root's
// components the trigger pairs of every collider riding on the root's body, so
// a trigger volume on a child counts as the pet's.
class HandleObjectAction : public Component {
  public:
    static constexpr std::string_view HitTag = "HitObject";
    static constexpr std::string_view ScratchTag = "ScratchObject";
    static constexpr std::string_view EatDrinkTag = "EatDrinkObject";
    static constexpr std::string_view SleepTag = "SleepObject";
    static constexpr std::string_view SwitchOnTag = "SwitchOnObject";
    static constexpr std::string_view HitWithPawTag = "HitWithPawObject";
    static constexpr std::string_view JumpAtTag = "JumpAtObject";
    static constexpr std::string_view RideOnTag = "RideObject";
    static constexpr std::string_view DriveOnTag = "DriveObject";
    static constexpr std::string_view MoveAwayTag = "MoveAwayObject";
    static constexpr std::string_view GiveItemTag = "GiveItemObject";
    static constexpr std::string_view DriveToTag = "DriveToObject";
    static constexpr std::string_view ClimbObjectTag = "ClimbObject";
    static constexpr std::string_view PopupObjectTag = "PopupObject";
    static constexpr std::string_view TimeTrialObject = "TimeTrialObject";
    static constexpr std::string_view WaitTimeTagObject = "WaitTimeObject";
    static constexpr std::string_view BuildObjectTagObject = "BuildObject";
    static constexpr std::array<std::string_view, 17> ActionTags = {
        HitTag,         ScratchTag,     EatDrinkTag,     SleepTag,          SwitchOnTag,         HitWithPawTag,
        JumpAtTag,      RideOnTag,      DriveOnTag,      MoveAwayTag,       GiveItemTag,         DriveToTag,
        ClimbObjectTag, PopupObjectTag, TimeTrialObject, WaitTimeTagObject, BuildObjectTagObject};
    static constexpr std::string_view JoystickName = "Move_Turn_Joystick";
    static constexpr std::string_view HitButtonName = "PunchButton";
    static constexpr float cKillJoystickDelay = 0.1f;
    static constexpr float cActionJumpSpeed = 20.0f;
    static constexpr float cRideLockDefault = 15.0f;
    static constexpr float cClimbLockDefault = 10.0f;

    static bool IsActionTag(std::string_view tag);

    Ref<SceneObject> JoyStick;
    Ref<SceneObject> JumpButton;
    Ref<SceneObject> HitButton;
    float NumSecsDelayScratch = 4.0f;
    float NumSecsDelayEat = 4.0f;
    float NumSecSleep = 4.0f;
    float NumSecSwitchOn = 4.0f;
    float NumSecHit = 4.0f;
    float NumSecJump = 4.0f;
    float NumSecWaitTimeDetault = 10.0f;
    float NumSecBuildTimeDefault = 15.0f;
    // The tagged object last touched; kept after the pet leaves it (the button is
    // hidden then).
    Ref<SceneObject> CurrentActionObject;
    Ref<JoystickEventAnimator> joystickEvent;
    Ref<VirtualJoystick> easyJoystick;
    // Controls are locked: touches are ignored and the button stays hidden.
    bool hidingAction = false;

    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Bound to the action button: runs the action on CurrentActionObject.
    void HandleAction();
    void KillJoystick();
    void ReturnControllers();

    static void Describe(ClassInfo<HandleObjectAction>& c);

  private:
    void Touch(Collider& other);
    void ShowActionButton(bool show);
    void Lock(float seconds);
    void RunPetAction(SceneObject& obj);
    VirtualJoystick* EasyJoystick();
};

}  // namespace bw
