#pragma once

#include <SDL.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace bw {

class Engine;
class Input;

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
//   input field;
// - a gamepad (SDL's game controller) plays as the keys do: the left stick (or
//   the pad) walks, A is space (jump; it also closes the welcome panel), X the
//   paw button, B the action button, Start is Escape (pause, resume).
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
    void ControllerButton(Engine& engine, Input& input, int button, bool down);

    // The left stick beyond its dead zone, -1..1 with up positive.
    float mStickX = 0.0f, mStickY = 0.0f;
    bool mPadUp = false, mPadDown = false, mPadLeft = false, mPadRight = false;
    std::vector<SDL_GameController*> mControllers;  // open pads; SDL_Quit closes them with the window

  public:
    static constexpr float cStickDeadZone = 0.25f;

    bool mUp = false, mDown = false, mLeft = false, mRight = false;
    bool mAxesDirty = false;
    bool mMouseHeld = false;
    SDL_FingerID mPrimaryFinger = 0;
    bool mPrimaryDown = false;
};

}  // namespace bw
