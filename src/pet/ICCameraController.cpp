/*
 * Keeps one of two cameras in charge by enabling one and disabling the other. Joystick events
 * arrive through the subscriptions: a move start gives the view to the follow camera, and the
 * dragging flag holds OnLateFrame back until the move ends. Otherwise OnLateFrame looks for a held
 * pointer between minX and maxX that is not over the UI, and gives the view to the orbit camera.
 */
#include "pet/ICCameraController.h"

#include "pet/DragMouseOrbit.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"

#include <cmath>
#include <string>

namespace bw {

void ICCameraController::Describe(ClassInfo<ICCameraController>& c) {
    c.Field("maxXRatio", &ICCameraController::maxXRatio);
    c.Field("minXRatio", &ICCameraController::minXRatio);
    c.Field("minX", &ICCameraController::minX);
    c.Field("maxX", &ICCameraController::maxX);
    c.Field("autoCam", &ICCameraController::autoCam);
    c.Field("dragCam", &ICCameraController::dragCam);
    c.Field("dragging", &ICCameraController::dragging);
}

Status ICCameraController::Validate() const {
    // Testing for the valid range and negating it makes NaN fail as well.
    if (!(minXRatio >= 0 && minXRatio <= 1)) return Status::Failure("minXRatio: must be a share from 0 to 1");
    if (!(maxXRatio >= 0 && maxXRatio <= 1)) return Status::Failure("maxXRatio: must be a share from 0 to 1");
    return {};
}

void ICCameraController::OnEnable() { Subscribe(); }
void ICCameraController::OnDisable() { Unsubscribe(); }
void ICCameraController::OnDestroy() { Unsubscribe(); }

void ICCameraController::Subscribe() {
    // The flag makes repeated calls harmless: a second enable does not register the handlers
    // twice, and a destroy that follows a disable has nothing left to remove.
    if (mSubscribed) return;
    mSubscribed = true;
    VirtualJoystick::MoveStartEvents().Subscribe(*this, [this](const JoystickMove& m) { On_JoystickMoveStart(m); });
    VirtualJoystick::MoveEvents().Subscribe(*this, [this](const JoystickMove& m) { On_JoystickMove(m); });
    VirtualJoystick::MoveEndEvents().Subscribe(*this, [this](const JoystickMove& m) { On_JoystickMoveEnd(m); });
}

void ICCameraController::Unsubscribe() {
    if (!mSubscribed) return;
    mSubscribed = false;
    VirtualJoystick::MoveStartEvents().UnsubscribeAll(*this);
    VirtualJoystick::MoveEvents().UnsubscribeAll(*this);
    VirtualJoystick::MoveEndEvents().UnsubscribeAll(*this);
}

void ICCameraController::OnStart() {
    if (SceneObject* rig = GetScene().Find(RigName)) {
        autoCam = rig->GetComponentInChildren<FollowCamera>();
        dragCam = rig->GetComponentInChildren<DragMouseOrbit>();
    } else {
        Log::Warning("ICCameraController: no \"" + std::string(RigName) + "\" in the scene; the camera stays as it is");
    }
    const Input* input = GetEngine().GetSubsystem<Input>();
    const float width = input ? input->ScreenSize().x : Input::cDefaultScreenSize.x;
    Log::Info("screen width " + std::to_string(static_cast<int>(std::lround(width))));
    ComputeBounds(width);
    // The orbit camera starts switched off, so it does not compete with the follow camera before
    // the first press in the middle band.
    if (DragMouseOrbit* orbit = dragCam.Get()) orbit->SetEnabled(false);
}

void ICCameraController::On_JoystickMoveStart(const JoystickMove& /*move*/) {
    if (FollowCamera* follow = autoCam.Get()) follow->SetEnabled(true);
    if (DragMouseOrbit* orbit = dragCam.Get()) orbit->SetEnabled(false);
}

// Set on every move event, so orbiting stays blocked for as long as the stick is in use, even if
// another finger rests in the middle band.
void ICCameraController::On_JoystickMove(const JoystickMove& /*move*/) { dragging = true; }

void ICCameraController::On_JoystickMoveEnd(const JoystickMove& /*move*/) { dragging = false; }

// Each ratio is the share cut off at its own edge: a width of 1000 with both at 0.3 gives minX 300
// and maxX 700. When the ratios add up to 1 or more the band is empty and no press can start
// orbiting.
void ICCameraController::ComputeBounds(float screenWidth) {
    mScreenWidth = screenWidth;
    minX = minXRatio * screenWidth;
    maxX = screenWidth - maxXRatio * screenWidth;
}

// The mouse button wins over touches. On false, position and id are left as the caller set them;
// on true, id names the pointer that the UI check needs.
bool ICCameraController::HeldPointer(const Input& input, glm::vec2& position, int& id) {
    if (input.PointerHeld(0)) {
        position = input.PointerPosition();
        id = Input::cMouseId;
        return true;
    }
    for (const Touch& touch : input.Touches()) {
        if (touch.IsDown()) {
            position = touch.position;
            id = touch.id;
            return true;
        }
    }
    return false;
}

void ICCameraController::OnLateFrame() {
    if (dragging) return;
    const Input* input = GetEngine().GetSubsystem<Input>();
    if (!input) return;
    if (input->ScreenSize().x != mScreenWidth) ComputeBounds(input->ScreenSize().x);
    glm::vec2 pointer{0.0f};
    int pointerId = 0;
    // Both bounds are exclusive, so a pointer exactly on minX or maxX does not count as inside the
    // band.
    if (!HeldPointer(*input, pointer, pointerId) || !(pointer.x > minX && pointer.x < maxX)) return;
    // A press that began on a button or panel belongs to the UI: tapping "Play" must not swing the camera round.
    if (const UISystem* ui = GetEngine().GetSubsystem<UISystem>(); ui && ui->IsPointerOverUI(pointerId)) return;
    // Switch only with both cameras present: turning the follow camera off alone would freeze the view.
    FollowCamera* follow = autoCam.Get();
    DragMouseOrbit* orbit = dragCam.Get();
    if (!follow || !orbit) return;
    // Repeated each frame while the press lasts. Nothing switches back on release: the orbit
    // camera keeps the view until the joystick starts to move.
    follow->SetEnabled(false);
    orbit->SetEnabled(true);
}

}  // namespace bw
