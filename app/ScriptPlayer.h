#pragma once

#include "InputScript.h"

#include "platform/core/Object.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace bw {

class Engine;
class Input;
class VirtualJoystick;

// Plays an input script into the engine's Input, one frame at a time: before each frame it queues what is due by
// the game time that frame will reach. A tap is down in its frame and up in the next; a drag moves the pointer
// evenly every frame and lifts it once its seconds have passed. The joystick value stays on the scene's first
// virtual joystick until changed, and moves to a new joystick after a scene switch.
class ScriptPlayer {
public:
    explicit ScriptPlayer(const InputScript& script) : mScript(script) {}

    // Queues input for the frame about to run, which ends at game time `frameTime`. Returns false once a quit
    // action is due: that frame is the last.
    bool BeforeFrame(Engine& engine, Input& input, double frameTime);

private:
    struct Drag {
        glm::vec2 from{0.0f}, to{0.0f};
        double start = 0, seconds = 0;
    };
    void Fire(const ScriptAction& action, Engine& engine, Input& input, double frameTime);
    void ApplyJoystick(Engine& engine);

    const InputScript& mScript;
    size_t mNext = 0;
    std::optional<glm::vec2> mJoystick;
    Ref<VirtualJoystick> mJoystickTarget;
    bool mJoystickDirty = false;
    std::optional<glm::vec2> mTapUp;
    std::string mDismissUp;  // a dismissed button, released the next frame
    std::optional<Drag> mDrag;
};

}  // namespace bw
