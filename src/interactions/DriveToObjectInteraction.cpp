/*
 * Runs a single trip on the base class's boarding steps, adding a message bubble, an arrow, a turn
 * speed limit and a wheel clip fed by joystick events. HandleInteraction() sets these up and
 * subscribes; Disembark(), reached from the goal trigger or from outside callers, undoes them,
 * scores the goal and sets mTripDone, which blocks further boarding. The joystick events are
 * shared by all listeners, so the handlers filter by stick name, and the subscription ends with
 * the trip or in OnDestroy().
 */
#include "interactions/DriveToObjectInteraction.h"

#include "interactions/ItemInteract.h"
#include "interactions/ObjectEffectSupport.h"
#include "interactions/TravelSupport.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace bw {

void DriveToObjectInteraction::OnStart() {
    if (SceneObject* talk = Travel::FindNamed(GetScene(), TalkTextName, KindName())) {
        SpeedBubbleLabel = talk->GetComponent<Text>();
    }
    LookUpPlayer();
    ObjectEffect::SetActive(DriveParticles, false);
    ObjectEffect::SetActive(DirectionalArrow, false);
    SetWheelSpeed(0.0f);
}

void DriveToObjectInteraction::OnDestroy() { Unsubscribe(); }

void DriveToObjectInteraction::OnTriggerEnter(Collider& other) {
    SceneObject* goal = DriveToPoint.Get();
    // The goal counts only during a drive, so a vehicle that touches it before boarding does not
    // end a trip that has not begun.
    if (!Driving() || !goal || &other.Object() != goal) return;
    Disembark();
    // Hidden only after Disembark(), which still looks up the goal's ItemInteract to pay the
    // score.
    goal->SetActive(false);
}

void DriveToObjectInteraction::HandleInteraction() {
    if (mTripDone || Driving()) return;
    Log::Info("DriveToObjectInteraction HandleInteraction");
    if (!BeginBoarding()) return;
    ObjectEffect::SetActive(JumpButton, false);
    AttachToVehicle();
    BindJoystick(DriveController.Get());
    if (VirtualJoystick* stick = joystick.Get()) {
        initialSpeed = stick->MoveSpeed;
        initialTurnSpeed = stick->TurnSpeed;
        // The two limits are independent and zero leaves a speed alone: LimitSpeed 4 with
        // LimitTurnSpeed 0 changes only MoveSpeed.
        if (LimitSpeed != 0.0f) stick->MoveSpeed = LimitSpeed;
        if (LimitTurnSpeed != 0.0f) stick->TurnSpeed = LimitTurnSpeed;
    }
    SetVehicleDynamic(true, true);
    ShowStopButton();
    if (Component* controller = joystickEvent.Get()) controller->SetEnabled(false);
    ObjectEffect::SetActive(shadowFollow, false);
    ObjectEffect::SetActive(DriveParticles, true);
    ObjectEffect::SetActive(DirectionalArrow, true);
    if (Text* label = SpeedBubbleLabel.Get(); label && !MessageText.empty()) {
        label->SetText(MessageText);
        label->SetEnabled(true);
    }
    // Disembark() does not cancel this, so after a 3 s trip the message stays up for 2 s more.
    Invoke("HideBubble", cBubbleSeconds);
    Subscribe();
    StartAudio();
}

void DriveToObjectInteraction::Disembark() {
    if (!EndDriving()) return;
    mTripDone = true;
    HideStopButton();
    ReturnVehicle();
    if (AutoCamPoint) CameraBack();
    ReleaseControls();
    ObjectEffect::SetActive(JumpButton, true);
    if (Component* controller = joystickEvent.Get()) controller->SetEnabled(true);
    ObjectEffect::SetActive(shadowFollow, true);
    SetVehicleDynamic(false, true);
    ObjectEffect::SetActive(DriveParticles, false);
    if (VirtualJoystick* stick = joystick.Get()) {
        if (LimitSpeed != 0.0f) stick->MoveSpeed = initialSpeed;
        if (LimitTurnSpeed != 0.0f) stick->TurnSpeed = initialTurnSpeed;
    }
    ObjectEffect::SetActive(DirectionalArrow, false);
    Unsubscribe();
    SetWheelSpeed(0.0f);
    if (SceneObject* goal = DriveToPoint.Get()) {
        if (ItemInteract* score = goal->GetComponent<ItemInteract>()) score->HandleInteractionScore();
    }
    // Runs after ReturnVehicle(), so with ReturnDriveObjectToPosition set the pet is put down
    // where the vehicle was boarded, not at the goal.
    if (SceneObject* pet = charController.Get()) Travel::Place(*pet, Object().GetTransform().Position());
    Untag();
    EndAudio();
    HandleFollowOnInteraction();
}

void DriveToObjectInteraction::HideBubble() {
    if (Text* label = SpeedBubbleLabel.Get()) label->SetEnabled(false);
}

Status DriveToObjectInteraction::Validate() const {
    if (Status base = DriveInteraction::Validate(); !base) return base;
    if (!std::isfinite(LimitTurnSpeed)) return Status::Failure("LimitTurnSpeed must be finite");
    return {};
}

void DriveToObjectInteraction::On_JoystickMove(const JoystickMove& move) {
    // Passed on unscaled: a vertical value of 0.5 sets the clip speed to 0.5, and a negative value
    // goes through as it is.
    if (move.name == Travel::JoystickName) SetWheelSpeed(move.vertical);
}

void DriveToObjectInteraction::On_JoystickMoveEnd(const JoystickMove& move) {
    if (move.name == Travel::JoystickName) SetWheelSpeed(0.0f);
}

// An empty clip name, no Animation in the children and an unknown clip all give null, so
// SetWheelSpeed() needs one test and a vehicle without a wheel clip needs no special case.
Animation* DriveToObjectInteraction::Wheels() {
    if (WheelAnimation.empty()) return nullptr;
    Animation* wheels = GetComponentInChildren<Animation>();
    return wheels && wheels->HasClip(WheelAnimation) ? wheels : nullptr;
}

void DriveToObjectInteraction::SetWheelSpeed(float speed) {
    Animation* wheels = Wheels();
    if (!wheels) return;
    // Play() is called only when the clip is not running, so a stream of stick events changes the
    // speed without starting it over. A zero speed never starts it.
    if (speed != 0.0f && !wheels->IsPlaying(WheelAnimation)) wheels->Play(WheelAnimation);
    wheels->SetSpeed(WheelAnimation, speed);
}

void DriveToObjectInteraction::Subscribe() {
    if (mSubscribed) return;
    mSubscribed = true;
    VirtualJoystick::MoveEvents().Subscribe(*this, [this](const JoystickMove& m) { On_JoystickMove(m); });
    VirtualJoystick::MoveEndEvents().Subscribe(*this, [this](const JoystickMove& m) { On_JoystickMoveEnd(m); });
}

void DriveToObjectInteraction::Unsubscribe() {
    // Lets OnDestroy() call this freely, whether the trip never began or Disembark() has already
    // unsubscribed.
    if (!mSubscribed) return;
    mSubscribed = false;
    VirtualJoystick::MoveEvents().UnsubscribeAll(*this);
    VirtualJoystick::MoveEndEvents().UnsubscribeAll(*this);
}

void DriveToObjectInteraction::Describe(ClassInfo<DriveToObjectInteraction>& c) {
    c.Base<DriveInteraction>();
    c.Field("DriveToPoint", &DriveToObjectInteraction::DriveToPoint);
    c.Field("MessageText", &DriveToObjectInteraction::MessageText);
    c.Field("DirectionalArrow", &DriveToObjectInteraction::DirectionalArrow);
    c.Field("LimitTurnSpeed", &DriveToObjectInteraction::LimitTurnSpeed);
    c.Field("WheelAnimation", &DriveToObjectInteraction::WheelAnimation);
    c.Operation("HideBubble", &DriveToObjectInteraction::HideBubble);
}

}  // namespace bw
