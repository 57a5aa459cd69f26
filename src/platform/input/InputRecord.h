#pragma once

#include <map>
#include <string>
#include <string_view>

namespace bw {

// What the player asks for in one frame, by name, whichever device it came from: axes (-1..1) and actions (held,
// pressed this frame, released this frame). Input builds it at the start of every frame from keys and gamepad
// controls through the bindings, from axes held by code (an input script's joystick), and from a finger on an
// on-screen control; it then holds unchanged for the rest of the frame, its physics steps included.
//
// The game's names: the axes "Horizontal" (turn, -1 left .. 1 right) and "Vertical" (-1 back .. 1 forward) that
// the on-screen joystick follows; the actions "Jump", "Paw", "Use" (the action button), "Back" (pause, close a
// panel, the phone's back key), "Confirm" (close a welcome panel), and for menus and panels "NavigateUp",
// "NavigateDown", "NavigateLeft", "NavigateRight", "NavigateNext", "Submit" and "Cancel" (UISystem). Nothing in
// the engine limits the names.
class InputRecord {
  public:
    static constexpr const char* cHorizontal = "Horizontal";
    static constexpr const char* cVertical = "Vertical";

    // 0 for an axis nothing pushes.
    float Axis(std::string_view name) const;
    bool Held(std::string_view action) const;
    bool Pressed(std::string_view action) const;   // went down this frame (it may be up again already)
    bool Released(std::string_view action) const;  // went up this frame

    // Used while Input builds the frame. AddAxis sums (the sum is clamped by Input once every source has added);
    // SetAxis overrides, clamped, as a finger on the on-screen joystick does.
    void AddAxis(std::string_view name, float value);
    void SetAxis(std::string_view name, float value);
    void SetAction(std::string_view name, bool held, bool pressed, bool released);
    // Puts every axis back to 0, keeping its entry so the next frame's sources add to it without allocating.
    void ZeroAxes();
    // Clamps every axis to -1..1.
    void ClampAxes();

    // Same axes and actions; an axis at 0 equals one that is missing.
    bool operator==(const InputRecord& other) const;
    // "Horizontal=0.5 Vertical=1 Jump(held pressed)": for test messages and the developer overlay.
    std::string Describe() const;

  private:
    // Drops axes at 0 and actions with nothing to say: what comparing and describing go by.
    void Tidy();

    struct Action {
        bool held = false;
        bool pressed = false;
        bool released = false;
        bool operator==(const Action&) const = default;
    };
    const Action* FindAction(std::string_view name) const;

    std::map<std::string, float, std::less<>> mAxes;
    std::map<std::string, Action, std::less<>> mActions;
};

}  // namespace bw
