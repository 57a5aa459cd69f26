#pragma once

#include "platform/core/Object.h"
#include "platform/core/Subsystem.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputRecord.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/Touch.h"
#include "platform/input/VirtualButtons.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class Component;
class SceneObject;
class TouchControl;

// This frame's input: touches, pointer, scroll wheel, keys and gamepad, plus the touch controls and virtual buttons
// that read them. Front ends (the desktop window, the headless runner's script, tests) queue raw events at any
// time; BeginFrame (step 1 of the frame) turns everything queued into this frame's state, which then holds
// unchanged for the whole frame, its physics steps included.
//
// The game reads what the player asks for from Record(): axes and actions by name, built in BeginFrame from the
// keys and gamepad through the bindings (SetBindings; the game's are content/input/bindings.txt), from axes held
// by code (HoldAxis: an input script's joystick), and then from the on-screen controls: a finger on the joystick
// sets its axes over whatever else pushed them. An action bound to an on-screen button ("action Paw presses
// PunchButton") presses and releases that button with it, where the current scene has an active object of that
// name; a released action whose button has gone (the press hid it) does nothing.
//
// Screen coordinates are pixels with the origin at the top-left corner, Y growing downwards, on a screen of
// ScreenSize() (1280x720 unless set). Key names are lowercase: letters "a".."z", digits "0".."9", "space",
// "return", "escape", "back" (the device's back key), "tab", "backspace", "left", "right", "up", "down",
// "shift", "control", "alt"; any other name is kept as given (lowercased).
class Input : public Subsystem {
  public:
    static constexpr glm::vec2 cDefaultScreenSize{1280.0f, 720.0f};
    // The touch id the primary mouse button has in Pointers().
    static constexpr int cMouseId = -1;
    static constexpr int cPointerButtons = 3;

    using Picker = std::function<SceneObject*(glm::vec2 screenPosition)>;

    // ---- raw events, applied at the next BeginFrame in the order queued ----
    void QueueKey(std::string_view name, bool down);
    // The pointer's position and whether `button` is down; a change of position alone is a move.
    void QueuePointer(float x, float y, bool down, int button = 0);
    void QueueTouch(int id, float x, float y, TouchPhase phase);
    void QueueScroll(float amount);
    // Presses or releases the on-screen button on the object with that name (see ButtonPressers).
    void QueuePress(std::string_view objectName, bool down);
    // A gamepad button or stick by the names InputBindings lists; sticks -1..1 with down and right positive,
    // triggers 0..1. Several pads play as one. QueuePadReset lets go of everything (a pad was unplugged).
    void QueuePadButton(std::string_view name, bool down);
    void QueuePadAxis(std::string_view name, float value);
    void QueuePadReset();

    // Holds an axis of the record at `value` (clamped to -1..1) from the next BeginFrame until changed, added to
    // what keys and pads give it. An input script's `joystick X Y` holds "Horizontal" and "Vertical".
    void HoldAxis(std::string_view name, float value);
    float HeldAxis(std::string_view name) const;

    void SetBindings(InputBindings bindings);
    const InputBindings& Bindings() const { return mBindings; }
    // Why the bindings could not be read (file, line and column), for the front end to show; empty when they were.
    void SetBindingsProblem(std::string problem) { mBindingsProblem = std::move(problem); }
    const std::string& BindingsProblem() const { return mBindingsProblem; }

    void SetScreenSize(glm::vec2 size);
    glm::vec2 ScreenSize() const { return mScreenSize; }

    // ---- this frame ----
    const std::vector<Touch>& Touches() const { return mTouches; }
    int TouchCount() const { return static_cast<int>(mTouches.size()); }
    const Touch* FindTouch(int id) const;
    // Every touch plus the primary mouse button as a touch with id cMouseId while it is down (or in the frame it
    // went up): what on-screen controls read.
    const std::vector<Touch>& Pointers() const { return mPointers; }

    glm::vec2 PointerPosition() const { return mPointerPosition; }
    glm::vec2 PointerDelta() const { return mPointerPosition - mPreviousPointerPosition; }
    bool PointerHeld(int button = 0) const;
    bool PointerPressed(int button = 0) const;   // went down this frame
    bool PointerReleased(int button = 0) const;  // went up this frame
    float ScrollDelta() const { return mScroll; }

    bool KeyDown(std::string_view name) const;  // went down this frame
    bool KeyUp(std::string_view name) const;    // went up this frame
    bool KeyHeld(std::string_view name) const;
    bool AnyKeyHeld() const { return !mKeysHeld.empty(); }
    // The action "Back" went down this frame (Escape, the device's back key, the pad's Start, as bound).
    bool BackPressed() const { return mRecord.Pressed("Back"); }

    bool PadHeld(std::string_view button) const { return mPadHeld.count(button) > 0; }
    // A stick past its dead zone, rescaled to reach 1 at the edge; a trigger likewise. 0 when at rest.
    float PadAxis(std::string_view name) const;

    // This frame's axes and actions by name. The non-const form is for on-screen controls during BeginFrame.
    const InputRecord& Record() const { return mRecord; }
    InputRecord& Record() { return mRecord; }

    VirtualButtons& Buttons() { return mButtons; }
    const VirtualButtons& Buttons() const { return mButtons; }

    // Tap and drag on colliders: the picker names the object under a screen point (physics and the camera fill
    // it in). Presses that begin on an on-screen control are not picked. Without a picker nothing is picked.
    void SetPicker(Picker picker) { mPicker = std::move(picker); }
    bool HasPicker() const { return static_cast<bool>(mPicker); }

    // On-screen controls register while they are enabled; they are handled in creation order.
    void AddControl(TouchControl& control);
    void RemoveControl(TouchControl& control);
    // Some on-screen control (the joystick, a touch button) is on screen and takes input: the player is playing,
    // not choosing from a menu.
    bool ControlsTakeInput() const;

    void BeginFrame(Engine& engine) override;
    void SceneUnloading(Scene& scene) override;

    static std::string NormaliseKey(std::string_view name);

  private:
    enum class EventKind { Key, Pointer, Touch, Scroll, Press, PadButton, PadAxis, PadReset };
    struct RawEvent {
        EventKind kind = EventKind::Key;
        std::string name;
        glm::vec2 position{0.0f};
        bool down = false;
        int id = 0;
        TouchPhase phase = TouchPhase::Began;
        float amount = 0;
    };
    struct PointerPress {
        int id = 0;
        bool isTouch = false;
        Ref<SceneObject> object;
        glm::vec2 pressPosition{0.0f};
    };

    void ApplyTouch(const RawEvent& e);
    void ApplyPadButton(const RawEvent& e);
    void BuildRecord();
    void PressBoundButtons(Engine& engine);
    void BuildPointers();
    void HandleControls();
    bool OnControl(glm::vec2 position) const;
    void DispatchPicks();
    void PickPress(int id, bool isTouch, glm::vec2 position);
    void PickMove(int id, bool isTouch, glm::vec2 position, glm::vec2 delta);
    void PickRelease(int id, bool isTouch, glm::vec2 position, bool click);

    std::vector<RawEvent> mQueue;
    glm::vec2 mScreenSize = cDefaultScreenSize;

    std::vector<Touch> mTouches;
    std::vector<Touch> mPointers;
    glm::vec2 mPointerPosition{0.0f};
    glm::vec2 mPreviousPointerPosition{0.0f};
    std::array<bool, cPointerButtons> mButtonHeld{};
    std::array<bool, cPointerButtons> mButtonPressed{};
    std::array<bool, cPointerButtons> mButtonReleased{};
    float mScroll = 0;

    std::set<std::string, std::less<>> mKeysHeld;
    std::set<std::string, std::less<>> mKeysDown;
    std::set<std::string, std::less<>> mKeysUp;

    std::set<std::string, std::less<>> mPadHeld;
    std::set<std::string, std::less<>> mPadDown;
    std::map<std::string, float, std::less<>> mPadRaw;
    std::map<std::string, float, std::less<>> mPadZoned;
    std::map<std::string, float, std::less<>> mHeldAxes;
    InputBindings mBindings;
    std::string mBindingsProblem;
    // Each action the bindings name once, and per binding the index of its action here (axis bindings: -1).
    struct ActionState {
        std::string name;
        bool held = false;
        bool wentDown = false;  // a control went down this frame, even if it is up again already
        bool inRecord = false;  // the record has something to say about it (held, pressed or released)
    };
    std::vector<ActionState> mActions;
    std::vector<int> mBindingAction;
    InputRecord mRecord;

    VirtualButtons mButtons;
    Picker mPicker;
    std::vector<PointerPress> mPresses;
    std::vector<Ref<TouchControl>> mControls;
};

}  // namespace bw
