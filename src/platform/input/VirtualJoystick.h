#pragma once

#include "platform/core/EventList.h"
#include "platform/input/InputRecord.h"
#include "platform/input/TouchControl.h"

#include <glm/glm.hpp>

#include <string>

namespace bw {

class VirtualJoystick;

// What the joystick's global events carry.
struct JoystickMove {
    std::string name;                     // the joystick's object name, e.g. "Move_Turn_Joystick"
    float horizontal = 0;                 // -1 (left) .. 1 (right)
    float vertical = 0;                   // -1 (back) .. 1 (forward)
    VirtualJoystick* joystick = nullptr;  // valid only during the call
};

// An on-screen stick: a circle of `Radius` pixels around `Center`. A touch (or the pointer) that begins inside
// it drags the stick; its offset from the centre, over the radius, gives the axes (-1..1, up is +vertical), which
// it writes into this frame's input record as `HorizontalAxis` and `VerticalAxis` (a finger wins over keys, pads
// and scripts). Without a finger the stick follows those two axes of the record: keys and a gamepad through the
// bindings, an input script's `joystick X Y`, SetAxes from code.
//
// Every frame the horizontal axis turns HorizontalTarget about the world's vertical axis at TurnSpeed
// degrees per second, and the vertical axis moves VerticalTarget along its own facing (+Z) at MoveSpeed units
// per second. Either target may be empty (nothing is moved; listeners of the events do the moving).
//
// Walking through physics: a controller that walks its target by a swept character move (the pet's, a driven
// vehicle's) takes the walk over with TakeWalk. The joystick then no longer moves that target: each frame it adds
// the walk it would have made (along the target's facing, after the frame's turn) to the target's pending walk,
// and the controller takes it with TakePendingWalk each physics step and asks for that move. Turning stays with
// the joystick.
//
// Enabled (the component flag) off: the joystick stops entirely. Activated off (or the package switch off):
// it stays but ignores touches and the record and centres, so nothing moves.
//
// Events (global, for every joystick): MoveStartEvents when the axes leave the centre, MoveEvents every frame
// they are off centre (from the first frame on), MoveEndEvents when they return. Raised at the start of the
// frame, during input.
class VirtualJoystick : public TouchControl {
  public:
    glm::vec2 Center{200.0f, 560.0f};
    float Radius = 120.0f;
    float TurnSpeed = 90.0f;
    float MoveSpeed = 3.0f;
    Ref<SceneObject> HorizontalTarget;
    Ref<SceneObject> VerticalTarget;
    std::string HorizontalAxis = InputRecord::cHorizontal;
    std::string VerticalAxis = InputRecord::cVertical;

    glm::vec2 Axes() const { return mAxes; }
    float Horizontal() const { return mAxes.x; }
    float Vertical() const { return mAxes.y; }
    bool IsMoving() const { return mAxes != glm::vec2(0.0f); }
    // Holds this stick's two axes of the record (Input::HoldAxis), from the next frame until changed; each is
    // clamped to -1..1.
    void SetAxes(float horizontal, float vertical);

    void BindAxes(Ref<SceneObject> target) { HorizontalTarget = VerticalTarget = target; }
    void BindHorizontal(Ref<SceneObject> target) { HorizontalTarget = target; }
    void BindVertical(Ref<SceneObject> target) { VerticalTarget = target; }

    // `controller` walks `target` itself while it is enabled; one controller walks one target at a time.
    static void TakeWalk(SceneObject& target, Component& controller);
    static void ReleaseWalk(const Component& controller);
    static bool WalkTaken(const SceneObject& target);
    // The world displacement the joysticks walked `target` by since the last call (zero when none did).
    static glm::vec3 TakePendingWalk(const SceneObject& target);
    static void ResetStatics();

    static EventList<JoystickMove>& MoveStartEvents();
    static EventList<JoystickMove>& MoveEvents();
    static EventList<JoystickMove>& MoveEndEvents();

    bool Covers(glm::vec2 screenPosition) const override;
    void HandleInput(Input& input) override;
    void OnFrame() override;
    void OnDisable() override;
    Status Validate() const override;

    static void Describe(ClassInfo<VirtualJoystick>& c);

  private:
    void ChangeAxes(glm::vec2 axes);
    JoystickMove EventArg();

    glm::vec2 mAxes{0.0f};
};

}  // namespace bw
