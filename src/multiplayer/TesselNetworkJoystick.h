#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/input/VirtualJoystick.h"

namespace bw {

class Animator;
class MultiplayerGame;
class TouchButton;

// The networked pet's input bridge: on the owning client it points the scene's joystick, jump and paw buttons
// and the camera rig at this pet, and feeds the pet's animator from the joystick. Copies of other players' pets
// leave the controls alone.
class TesselNetworkJoystick : public Component {
  public:
    static constexpr std::string_view CameraRigName = "Multipurpose Camera Rig";
    static constexpr std::string_view IsJumpingParam = "IsJumping";
    static constexpr std::string_view PunchTrigger = "trigger_punch";
    static constexpr float JumpSeconds = 0.75f;

    Ref<MultiplayerGame> Game;
    Ref<VirtualJoystick> joystick;
    Ref<TouchButton> jumpButton;
    Ref<TouchButton> punchButton;
    bool isJumping = false;

    void ShowUI();
    void HideUI();
    // Called by the pet's controller when it jumps or hits with the paw.
    void NetworkJump();
    void HitWithPaw();
    void On_JoystickMove(const JoystickMove& move);
    void On_JoystickMoveEnd(const JoystickMove& move);

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(ClassInfo<TesselNetworkJoystick>& c);

  private:
    bool Owned() const;
    Animator* PetAnimator();
    Routine JumpRoutine();
    Ref<Animator> mAnimator;
    void SetUI(bool visible);
    void Unsubscribe();
    bool mSubscribed = false;
};

}  // namespace bw
