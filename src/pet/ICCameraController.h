#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/input/VirtualJoystick.h"

#include <string_view>

namespace bw {

class DragMouseOrbit;
class FollowCamera;
class Input;

// Hands the view between the follow camera and the drag-to-orbit camera of the place's camera rig: holding the
// primary pointer (the mouse button or the first finger) in the middle band of the screen while the joystick is
// idle switches to orbiting; starting to move the joystick switches back to following. The bands at the edges
// (the joystick's side on the left, the buttons' side on the right) never orbit, nor does a press that went down
// on the UI.
//
// Both cameras are taken at the start step from "Multipurpose Camera Rig" or below it; with either missing the
// hand-off does nothing. The joystick's global events are listened to while this is enabled. The pixel bounds
// follow the screen when its width changes (a resized window, a phone turned round).
class ICCameraController : public Component {
  public:
    static constexpr std::string_view RigName = "Multipurpose Camera Rig";

    float maxXRatio = 0.3f;
    float minXRatio = 0.3f;
    float minX = 0.0f;
    float maxX = 0.0f;
    Ref<FollowCamera> autoCam;
    Ref<DragMouseOrbit> dragCam;
    bool dragging = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnLateFrame() override;
    Status Validate() const override;

    void On_JoystickMoveStart(const JoystickMove& move);
    void On_JoystickMove(const JoystickMove& move);
    void On_JoystickMoveEnd(const JoystickMove& move);

    static void Describe(ClassInfo<ICCameraController>& c);

  private:
    void Subscribe();
    void Unsubscribe();
    // Where the primary pointer is held this frame: the mouse button, else the first finger down.
    static bool HeldPointer(const Input& input, glm::vec2& position, int& id);
    void ComputeBounds(float screenWidth);

    bool mSubscribed = false;
    float mScreenWidth = 0.0f;
};

}  // namespace bw
