#pragma once

#include <glm/glm.hpp>

namespace bw {

class SceneObject;

// What the pointer callbacks of a component (OnPointerDown/Up/Click/Drag) receive: the pointer or finger that
// pressed on the object's collider, where it is now and how far it moved since the previous frame.
// Positions are pixels from the top-left corner of the screen.
struct PointerEvent {
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    // Where the press began.
    glm::vec2 pressPosition{0.0f};
    // The mouse button (0 primary) or the finger's touch id.
    int id = 0;
    bool isTouch = false;
    // The object the press picked; valid only during the callback.
    SceneObject* object = nullptr;
};

}  // namespace bw
