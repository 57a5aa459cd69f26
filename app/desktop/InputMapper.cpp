/*
 * Translates SDL events into calls that queue pointer, touch, key, gamepad and text input on the
 * engine's subsystems. Handle is the single entry point and switches on the event type; KeyName
 * supplies the key names it queues. Between events it remembers the open gamepads, whether the
 * left mouse button is held and which finger currently acts as the pointer. Those fields let a
 * later motion or release event be matched to the press that began it.
 */
#include "InputMapper.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace bw {

// Left and right modifiers share one name, as do Return and keypad Enter, so bindings cannot tell
// them apart. Other keys use SDL's own name in lower case, for example "F1" as "f1".
std::string InputMapper::KeyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_SPACE: return "space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "return";
        case SDLK_ESCAPE: return "escape";
        case SDLK_AC_BACK: return "back";
        case SDLK_TAB: return "tab";
        case SDLK_BACKSPACE: return "backspace";
        case SDLK_LEFT: return "left";
        case SDLK_RIGHT: return "right";
        case SDLK_UP: return "up";
        case SDLK_DOWN: return "down";
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return "shift";
        case SDLK_LCTRL:
        case SDLK_RCTRL: return "control";
        case SDLK_LALT:
        case SDLK_RALT: return "alt";
        default: break;
    }
    std::string name = SDL_GetKeyName(key);
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII key
    // names; hence the cast to unsigned char.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

bool InputMapper::Handle(const SDL_Event& e, Engine& engine, glm::vec2 scale) {
    Input* input = engine.GetSubsystem<Input>();
    if (!input) return false;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // In an added event `which` is a device index, whereas in a removed event it is an
            // instance id, so the two cases look the pad up differently.
            if (SDL_IsGameController(e.cdevice.which)) {
                if (SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which))
                    mControllers.push_back(controller);
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.cdevice.which);
            // A pad that was never opened is not in the list and is skipped, but the reset below
            // still happens.
            auto it = std::find(mControllers.begin(), mControllers.end(), gone);
            if (it != mControllers.end()) {
                SDL_GameControllerClose(*it);
                mControllers.erase(it);
            }
            // A stick held as the pad went away must not keep the pet walking.
            input->QueuePadReset();
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* name =
                    SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
                input->QueuePadButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // Scales SDL's 16-bit axis value so that 32767 becomes 1.0 and 16384 about 0.5. No
            // dead zone is applied here.
            if (const char* name =
                    SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis)))
                input->QueuePadAxis(name, static_cast<float>(e.caxis.value) / 32767.0f);
            return true;
        case SDL_MOUSEMOTION:
            // SDL also sends touches as made-up mouse events under this id. The finger cases below
            // handle the real touches, so accepting these would count them twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            // Motion carries the left button's held state, so a drag arrives as pointer moves with
            // the button still down.
            input->QueuePointer(static_cast<float>(e.motion.x) * scale.x, static_cast<float>(e.motion.y) * scale.y,
                                mMouseHeld, 0);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            // Every button other than left and right, including the extra side buttons, is
            // reported as 2. Only button 0 changes mMouseHeld.
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (button == 0) mMouseHeld = down;
            input->QueuePointer(static_cast<float>(e.button.x) * scale.x, static_cast<float>(e.button.y) * scale.y,
                                down, button);
            return true;
        }
        case SDL_MOUSEWHEEL: input->QueueScroll(static_cast<float>(e.wheel.y)); return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions arrive as fractions of the window, so they are multiplied by the
            // screen size instead of `scale`: 0.5 on a screen 1920 wide gives 960.
            const glm::vec2 size = input->ScreenSize();
            const float x = e.tfinger.x * size.x, y = e.tfinger.y * size.y;
            // The finger id is compared only while mPrimaryDown is set, since the stored id is
            // stale after a release.
            const bool primary = mPrimaryDown && e.tfinger.fingerId == mPrimaryFinger;
            if (e.type == SDL_FINGERDOWN && !mPrimaryDown) {
                mPrimaryDown = true;
                mPrimaryFinger = e.tfinger.fingerId;
                input->QueuePointer(x, y, true, 0);
            } else if (primary) {
                const bool up = e.type == SDL_FINGERUP;
                input->QueuePointer(x, y, !up, 0);
                // Frees the pointer role. Fingers still down stay touches; the next finger to land
                // becomes the pointer.
                if (up) mPrimaryDown = false;
            } else {
                const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
                // Finger ids are 64 bits wide; the mask keeps the low 31 bits so the int is never
                // negative.
                input->QueueTouch(static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF), x, y, phase);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeats count as used but are not queued, so a held key gives one press and one
            // release.
            if (e.key.repeat) return true;
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode key = e.key.keysym.sym;
            input->QueueKey(KeyName(key), down);
            return true;
        }
        case SDL_TEXTINPUT:
            if (UISystem* ui = engine.GetSubsystem<UISystem>()) ui->QueueText(e.text.text);
            return true;
        default: return false;
    }
}

}  // namespace bw
