#pragma once

#include "interactions/Interaction.h"

#include <glm/glm.hpp>

#include <string_view>

namespace bw {

class RigidBody;
class TouchButton;
class VirtualJoystick;

// What the two drive kinds share: the pet sits on `RideOnPoint`, the virtual joystick moves `DriveController`
// instead of the pet until Disembark() hands the controls back, and the stop button sends "Disembark" here while
// driving. A DriveController with a rigid body is driven through physics, by a character move each step, so
// walls stop it and it keeps to the ground.
//
// A press while driving is ignored, so the boarding pose and the joystick's own speed are never overwritten by
// the driving ones; Disembark() while not driving does nothing. Missing parts (stop button, buttons, joystick,
// shadow, camera rig, the vehicle body) are skipped, and the remaining steps still run, so control always comes
// back to the pet.
class DriveInteraction : public Interaction {
  public:
    Ref<SceneObject> RideOnPoint;
    Ref<SceneObject> AutoCamPoint;
    Ref<TouchButton> ActionStopButton;
    Ref<SceneObject> DriveController;
    Ref<SceneObject> JumpButton;
    Ref<SceneObject> DriveParticles;
    float LimitSpeed = 0.0f;
    bool ReturnDriveObjectToPosition = false;
    glm::vec3 driveStartPoint{0.0f};
    glm::vec3 driveStartRotation{0.0f};
    Ref<SceneObject> charController;
    Ref<VirtualJoystick> joystick;
    Ref<Component> joystickEvent;
    Ref<SceneObject> shadowFollow;
    float initialSpeed = 0.0f;

    virtual void Disembark() = 0;
    // The vehicle going away with the pet in it lets the pet out first instead of taking it along.
    void OnDestroying() override {
        if (mDriving) Disembark();
    }
    Status Validate() const override;
    void OnPhysicsStep() override;
    void OnDisable() override;

    bool Driving() const { return mDriving; }

    static void Describe(ClassInfo<DriveInteraction>& c);

  protected:
    virtual std::string_view KindName() const = 0;

    // Fills the run-time partners still unknown; a missing one is logged the first time only. False without a pet
    // root.
    bool LookUpPlayer();
    // The checks and first step of boarding: false (nothing done) while driving or without a pet or seat.
    bool BeginBoarding();
    // Remembers the vehicle's pose, then attaches the pet to the seat and hands the camera over.
    void AttachToVehicle();
    void BindJoystick(SceneObject* target);
    void SetVehicleDynamic(bool dynamic, bool required);
    void ShowStopButton();
    void HideStopButton();
    // The first step of getting off: false (nothing to do) when not driving.
    bool EndDriving();
    void ReturnVehicle();
    void ReleaseControls();

  private:
    Ref<RigidBody> mDrivenBody;
    bool mDriving = false;
    bool mLookedUp = false;
};

}  // namespace bw
