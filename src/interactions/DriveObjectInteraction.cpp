/*
 * Boards through the base class's steps in HandleInteraction() and undoes them in Disembark(),
 * adding the punch button, the listed behaviours and the pet's own starting pose. What boarding
 * saves in charStartPoint, charStartRotation and initialSpeed is what getting off puts back, so a
 * step added to one method usually needs its counterpart in the other.
 */
#include "interactions/DriveObjectInteraction.h"

#include "interactions/ObjectEffectSupport.h"
#include "interactions/TravelSupport.h"
#include "platform/core/SceneObject.h"
#include "platform/input/VirtualJoystick.h"

namespace bw {

void DriveObjectInteraction::OnStart() {
    ObjectEffect::SetActive(DriveParticles, false);
    Travel::SetScriptsEnabled(EnabledObjects, false);
}

void DriveObjectInteraction::HandleInteraction() {
    if (!BeginBoarding()) return;
    SceneObject& pet = *charController.Get();
    Travel::SetScriptsEnabled(EnabledObjects, true);
    ObjectEffect::SetActive(JumpButton, false);
    ObjectEffect::SetActive(PunchButton, false);
    // Read before AttachToVehicle() ties the pet to the seat; read later, it would no longer be
    // the place where the pet got on.
    charStartPoint = pet.GetTransform().Position();
    charStartRotation = pet.GetTransform().EulerAngles();
    AttachToVehicle();
    BindJoystick(DriveController.Get());
    if (VirtualJoystick* stick = joystick.Get()) {
        initialSpeed = stick->MoveSpeed;
        // Zero means no limit: with 0 the stick keeps its own speed, with 3 it drives at 3 until
        // Disembark() restores initialSpeed.
        if (LimitSpeed != 0.0f) stick->MoveSpeed = LimitSpeed;
    }
    SetVehicleDynamic(true, false);
    ShowStopButton();
    if (Component* controller = joystickEvent.Get()) controller->SetEnabled(false);
    ObjectEffect::SetActive(shadowFollow, false);
    ObjectEffect::SetActive(DriveParticles, true);
    StartAudio();
    RemoveInteractionParticles();
}

void DriveObjectInteraction::Disembark() {
    if (!EndDriving()) return;
    Travel::SetScriptsEnabled(EnabledObjects, false);
    HideStopButton();
    ReturnVehicle();
    // Mirrors AttachToVehicle(), which takes the camera only when AutoCamPoint is set.
    if (AutoCamPoint) CameraBack();
    if (SceneObject* pet = charController.Get()) {
        // Detached before it is placed, so the vehicle no longer carries the pet once it stands at
        // its starting pose.
        pet->SetParent(nullptr, true);
        Travel::Place(*pet, charStartPoint, charStartRotation);
    }
    ReleaseControls();
    ObjectEffect::SetActive(JumpButton, true);
    ObjectEffect::SetActive(PunchButton, true);
    if (Component* controller = joystickEvent.Get()) controller->SetEnabled(true);
    ObjectEffect::SetActive(shadowFollow, true);
    SetVehicleDynamic(false, false);
    ObjectEffect::SetActive(DriveParticles, false);
    if (LimitSpeed != 0.0f) {
        if (VirtualJoystick* stick = joystick.Get()) stick->MoveSpeed = initialSpeed;
    }
    EndAudio();
    HandleFollowOnInteraction();
}

void DriveObjectInteraction::Describe(ClassInfo<DriveObjectInteraction>& c) {
    c.Base<DriveInteraction>();
    c.Field("PunchButton", &DriveObjectInteraction::PunchButton);
    c.Field("EnabledObjects", &DriveObjectInteraction::EnabledObjects);
}

}  // namespace bw
