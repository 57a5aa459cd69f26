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
// - on a touch screen the first finger down is the pointer too (a phone player's taps and drags then work as the
//   mouse's do), and every further finger is a touch of its own, so pinches see two;
// - keys go to Input by name, gamepad buttons and sticks (SDL's game controller) by SDL's names; what they do is
//   content (content/input/bindings.txt), read by Input into the frame's record; typed text goes to the focused
//   input field.
// Window coordinates are scaled to drawable pixels, the game's screen.
class InputMapper {
  public:
    static std::string KeyName(SDL_Keycode key);

    // `scale` is drawable pixels per window point. Returns true when the event was used.
    bool Handle(const SDL_Event& event, Engine& engine, glm::vec2 scale);

  private:
    std::vector<SDL_GameController*> mControllers;  // open pads; SDL_Quit closes them with the window
    bool mMouseHeld = false;
    SDL_FingerID mPrimaryFinger = 0;
    bool mPrimaryDown = false;
};

}  // namespace bw
