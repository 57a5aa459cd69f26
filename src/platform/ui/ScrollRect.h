#pragma once

#include "platform/ui/UIBehaviour.h"

#include <glm/glm.hpp>

namespace bw {

class UIRect;

// A scrolling window onto a larger Content rectangle (usually a child whose children are list entries). The
// viewport is Viewport if set, else this object's own rectangle; it also clips taps on the content (and tells the
// renderer what to clip). Scrolling is clamped: content longer than the viewport can move until its far edge
// meets the viewport's far edge; shorter content rests at the start (top, or left). Dragging inside it and the
// scroll wheel over it scroll it (see UISystem).
class ScrollRect : public UIBehaviour {
  public:
    ScrollRect() : UIBehaviour(Kind::Scroll) {}
    Ref<UIRect> Content;
    Ref<UIRect> Viewport;
    bool Horizontal = false;
    bool Vertical = true;
    // Canvas units per scroll-wheel step.
    float ScrollSensitivity = 20.0f;

    // Moves the content by `delta` canvas units (+Y moves it down, showing what is above), on the enabled axes,
    // clamped. Returns how far it actually moved.
    glm::vec2 ScrollBy(glm::vec2 delta);
    // Re-applies the clamp, e.g. after entries were added or removed.
    void Clamp() { ScrollBy(glm::vec2(0.0f)); }
    // 0 at the start (top, left), 1 at the end, per axis; 0 on an axis where the content fits.
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);

    UIRect* ViewRect() const;

    static void Describe(ClassInfo<ScrollRect>& c);
};

}  // namespace bw
