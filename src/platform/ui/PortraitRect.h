#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <glm/glm.hpp>

namespace bw {

// Where a UI element sits on a screen taller than wide: while its canvas is in portrait, the UIRect on the same
// object takes this AnchoredPosition and SizeDelta, and the scene's own again in landscape (a popup that would
// cover the corner buttons of a narrow screen moves below them). Checked when the object is shown and every
// frame it is up, so turning the phone moves it.
class PortraitRect : public Component {
  public:
    glm::vec2 AnchoredPosition{0.0f};
    glm::vec2 SizeDelta{0.0f};

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    Status Validate() const override;

    static void Describe(ClassInfo<PortraitRect>& c);

  private:
    void Apply();

    glm::vec2 mLandscapePosition{0.0f};
    glm::vec2 mLandscapeSize{0.0f};
    bool mPortrait = false;
};

}  // namespace bw
