#pragma once

#include <SDL.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace bw {

class Engine;

// Turns the window's events into the engine's input, queued for the next frame:
// - the mouse is the pointer (left, right, middle buttons; the wheel scrolls);
// - on a touch screen the first finger down is the pointer too (a phone
// player's taps and drags then work as
//   the mouse's do), and every further finger is a touch of its own, so pinches
//   see two;
// - keys go to Input by name; arrows or WASD also push the on-screen joystick
// (so a desktop player walks the
//   way a phone player does), "f" presses the paw button "PunchButton", Enter
//   the "ActionButton", Escape is the back key; typed text goes to the focused
//   input field.
// Window coordinates are scaled to drawable pixels, the game's screen.
class InputMapper {
public:
    static std::string KeyName(SDL_Keycode key);

    // `scale` is drawable pixels per window point. Returns true when the event
    // was used.
    bool Handle(const SDL_Event& event, Engine& engine, glm::vec2 scale);
    // Once a frame, before it runs: the joystick follows the movement keys when
    // they changed.
    void BeforeFrame(Engine& engine);

private:
    void Press(Engine& engine, const char* objectName, bool down);

    bool mUp = false, mDown = false, mLeft = false, mRight = false;
    bool mAxesDirty = false;
    bool mMouseHeld = false;
    SDL_FingerID mPrimaryFinger = 0;
    bool mPrimaryDown = false;
};

}  // namespace bw
