#pragma once

#include <glm/glm.hpp>

#include <optional>

namespace bw {

class Engine;
class SceneObject;

// Where an object shows on screen in the last frame, in pixels (x0, y0 top-left, x1, y1 bottom-right): a UI
// element's laid-out rectangle, or the main camera's view of the bounds of every mesh drawn under the object, cut
// to the screen. Nothing when it has neither, is inactive, is off the screen or reaches behind the camera.
std::optional<glm::vec4> ScreenBounds(const SceneObject& object, int width, int height);
// The same for the patch of shade that the first ContactShadow under the object lays on the ground: its square
// of Radius about the feet, as the main camera sees it.
std::optional<glm::vec4> ShadeScreenBounds(const SceneObject& object, int width, int height);

}  // namespace bw
