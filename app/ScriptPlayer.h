#pragma once

#include "InputScript.h"

#include "platform/core/Object.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace bw {

class Engine;
class Input;

// Plays an input script into the engine's Input, one frame at a time: before each frame it queues what is due by
// the game time that frame will reach. A tap is down in its frame and up in the next; a drag moves the pointer
// evenly every frame and lifts it once its seconds have passed. The joystick value holds the input record's
// "Horizontal" and "Vertical" axes until changed, whichever scene is on. At a scene line the script
// waits for the run to enter that scene; the lines after it count their times from the entry.
class ScriptPlayer {
  public:
    explicit ScriptPlayer(const InputScript& script) : mScript(script) {}

    // The run entered `sceneName` at game time `gameTime`; the runner reports the first scene too.
    void SceneEntered(std::string sceneName, double gameTime);
    // Queues input for the frame about to run, which ends at game time `frameTime`. Returns false once a quit
    // action is due: that frame is the last.
    bool BeforeFrame(Engine& engine, Input& input, double frameTime);
    // The scene line the script is waiting at by game time `now`, or null.
    const ScriptAction* WaitingForScene(double now) const;

  private:
    struct Drag {
        glm::vec2 from{0.0f}, to{0.0f};
        double start = 0, seconds = 0;
    };
    void Fire(const ScriptAction& action, Engine& engine, Input& input, double frameTime);
    void ApplyJoystick(Engine& engine, Input& input);

    struct Entry {
        std::string scene;
        double gameTime = 0;
    };

    const InputScript& mScript;
    size_t mNext = 0;
    double mPartStart = 0;  // game time the current part's times count from
    std::vector<Entry> mEntries;
    size_t mUnmatchedEntry = 0;  // entries before this one belong to earlier parts
    std::optional<glm::vec2> mJoystick;
    bool mJoystickDirty = false;
    std::optional<glm::vec2> mTapUp;
    std::string mDismissUp;  // a dismissed button, released the next frame
    std::optional<Drag> mDrag;
};

}  // namespace bw
