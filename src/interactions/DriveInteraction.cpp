/*
 * Supplies the boarding and leaving steps that the concrete drives call in their own order, plus
 * the physics step that moves a vehicle with a body. BeginBoarding() must succeed first, because
 * AttachToVehicle() dereferences the pet and the seat it checked. EndDriving() opens the way off
 * in the same manner. BindJoystick() decides who receives the stick's walk, and OnPhysicsStep()
 * spends that walk while mDriving is set.
 */
#include "interactions/DriveInteraction.h"

#include "interactions/TravelSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/TouchButton.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/physics/RigidBody.h"

#include <cmath>
#include <string>

namespace bw {

namespace {
// A driven vehicle rolls over a door sill and keeps its wheels on a gentle slope.
constexpr float cVehicleStepHeight = 0.1f;
constexpr float cVehicleGroundSnap = 0.2f;
}  // namespace

bool DriveInteraction::LookUpPlayer() {
    Scene& scene = GetScene();
    const bool warn = !mLookedUp;
    mLookedUp = true;
    if (!charController) charController = Travel::FindNamed(scene, PlayerRootName, KindName(), warn);
    SceneObject* pet = charController.Get();
    if (!joystick) joystick = Travel::FindJoystick(scene, KindName(), warn);
    // Found through the pet, so it comes after the pet lookup; without a pet it stays empty until
    // a later call finds one.
    if (!joystickEvent && pet) joystickEvent = Travel::MovementController(*pet);
    if (!shadowFollow) shadowFollow = Travel::FindNamed(scene, ShadowFollowName, KindName(), warn);
    return pet != nullptr;
}

bool DriveInteraction::BeginBoarding() {
    if (mDriving) return false;
    if (!LookUpPlayer()) return false;
    if (!RideOnPoint) {
        Log::Warning(std::string(KindName()) + " on \"" + Object().Name() + "\": no RideOnPoint; no drive");
        return false;
    }
    mDriving = true;
    return true;
}

void DriveInteraction::AttachToVehicle() {
    const Transform& vehicle = Object().GetTransform();
    driveStartPoint = vehicle.Position();
    driveStartRotation = vehicle.EulerAngles();
    SceneObject& seat = *RideOnPoint.Get();
    Travel::AttachPet(*charController.Get(), seat, seat.Parent());
    if (SceneObject* camPoint = AutoCamPoint.Get()) SetCameraTarget(camPoint);
}

void DriveInteraction::BindJoystick(SceneObject* target) {
    if (VirtualJoystick* stick = joystick.Get()) stick->BindAxes(target);
    // The pet walks itself; a vehicle with a body is walked from here.
    RigidBody* body = target && target != charController.Get() ? target->GetComponent<RigidBody>() : nullptr;
    // Binding to the pet, to null or to a target without a body leaves this empty, which stops
    // OnPhysicsStep() and gives up the walk below.
    mDrivenBody = body;
    if (body) {
        VirtualJoystick::TakeWalk(*target, *this);
    } else {
        VirtualJoystick::ReleaseWalk(*this);
    }
}

void DriveInteraction::OnPhysicsStep() {
    RigidBody* body = mDrivenBody.Get();
    if (!body || !mDriving) return;
    const glm::vec3 walk = VirtualJoystick::TakePendingWalk(body->Object());
    if (walk == glm::vec3(0.0f)) return;
    CharacterMoveOptions options;
    options.stepHeight = cVehicleStepHeight;
    options.snapDistance = cVehicleGroundSnap;
    body->MoveCharacter(walk, options);
}

void DriveInteraction::OnDisable() {
    // Only the walk is given up here; mDriving stays set, so a later Disembark() still runs its
    // steps.
    VirtualJoystick::ReleaseWalk(*this);
    mDrivenBody = nullptr;
}

void DriveInteraction::SetVehicleDynamic(bool dynamic, bool required) {
    // Dynamic is the opposite of kinematic, hence the negation. The body is switched whatever
    // `required` says; that flag only decides whether a missing body is logged.
    if (!Travel::SetKinematic(DriveController.Get(), !dynamic) && required) {
        Log::Warning(std::string(KindName()) + " on \"" + Object().Name() + "\": DriveController has no RigidBody");
    }
}

void DriveInteraction::ShowStopButton() {
    TouchButton* button = ActionStopButton.Get();
    if (!button) return;
    button->Object().SetActive(true);
    button->SetReceiver(&Object());
}

void DriveInteraction::HideStopButton() {
    if (TouchButton* button = ActionStopButton.Get()) button->Object().SetActive(false);
}

bool DriveInteraction::EndDriving() {
    if (!mDriving) return false;
    // Cleared before the remaining steps, so a second Disembark() does nothing, for example when
    // the stop button and a trigger both end the same drive.
    mDriving = false;
    return true;
}

void DriveInteraction::ReturnVehicle() {
    if (!ReturnDriveObjectToPosition) return;
    Travel::Place(Object(), driveStartPoint, driveStartRotation);
}

void DriveInteraction::ReleaseControls() {
    SceneObject* pet = charController.Get();
    if (pet) Travel::ReleasePet(*pet);
    // Binding to the pet also releases the walk, since BindJoystick() never treats the pet as a
    // driven body; with no pet the stick is bound to null.
    BindJoystick(pet);
}

Status DriveInteraction::Validate() const {
    // Rejects NaN and infinity, which boarding would otherwise copy straight into the joystick's
    // MoveSpeed.
    if (!std::isfinite(LimitSpeed)) return Status::Failure("LimitSpeed must be finite");
    return {};
}

void DriveInteraction::Describe(ClassInfo<DriveInteraction>& c) {
    c.Base<Interaction>();
    c.Field("RideOnPoint", &DriveInteraction::RideOnPoint);
    c.Field("AutoCamPoint", &DriveInteraction::AutoCamPoint);
    c.Field("ActionStopButton", &DriveInteraction::ActionStopButton);
    c.Field("DriveController", &DriveInteraction::DriveController);
    c.Field("JumpButton", &DriveInteraction::JumpButton);
    c.Field("DriveParticles", &DriveInteraction::DriveParticles);
    c.Field("LimitSpeed", &DriveInteraction::LimitSpeed);
    c.Field("ReturnDriveObjectToPosition", &DriveInteraction::ReturnDriveObjectToPosition);
    c.Operation("Disembark", &DriveInteraction::Disembark);
}

}  // namespace bw
