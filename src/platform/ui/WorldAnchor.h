#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <glm/glm.hpp>

#include <optional>

namespace bw {

// Keeps a UI element over a point in the world, as the main camera sees it: a marker over a person's head, a
// label over a prop. The point is Target's position raised by WorldOffset (metres, world axes); the element's
// Pivot lands on it, moved by ScreenOffset (canvas units, Y down). With no target the element stays where its
// layout puts it. While the point is behind the camera, or there is no camera, the graphics on the element's
// object are switched off (and back on when it comes into view), so whoever shows or hides the element keeps
// doing so through its active flag. Placed after the frame's updates, from the camera as it stands then.
class WorldAnchor : public Component {
  public:
    Ref<SceneObject> Target;
    glm::vec3 WorldOffset{0.0f, 0.3f, 0.0f};
    glm::vec2 ScreenOffset{0.0f};

    void SetTarget(Ref<SceneObject> target);
    // Where the point was last placed, in screen pixels; nothing while it is hidden or has no target.
    std::optional<glm::vec2> ScreenPoint() const { return mScreenPoint; }
    bool Hidden() const { return mHidden; }

    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;
    static void Describe(ClassInfo<WorldAnchor>& c);

  private:
    void Place();
    void SetHidden(bool hidden);

    bool mHidden = false;
    std::optional<glm::vec2> mScreenPoint;
};

}  // namespace bw
