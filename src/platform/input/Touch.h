#pragma once

#include <glm/glm.hpp>

namespace bw {

// Where a finger is in its life. A touch begins, then each frame it is moved or stationary, and its last frame
// says ended (lifted) or cancelled (taken away by the system); it is gone the frame after.
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

const char* TouchPhaseName(TouchPhase phase);

// One finger on the screen this frame, in pixels from the top-left corner.
struct Touch {
    int id = 0;
    glm::vec2 position{0.0f};
    // Movement since the previous frame (zero in the frame it began).
    glm::vec2 delta{0.0f};
    TouchPhase phase = TouchPhase::Began;
    // It went down this frame; true also when it lifted again in the same frame (phase Ended or Cancelled).
    bool began = false;

    bool IsDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Cancelled; }
};

}  // namespace bw
