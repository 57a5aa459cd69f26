/*
 * Scrolls by shifting the content's anchored position. Each move goes through ScrollBy, which
 * measures both laid-out rectangles, clamps where the content's leading edge would land and
 * applies the difference. The scroll position is not stored: NormalizedPosition works it out from
 * the rectangles, and SetNormalizedPosition turns a fraction back into a delta for ScrollBy.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/ui/UIRect.h"

#include <algorithm>

namespace bw {

namespace {
// Where the content's leading edge may be, given where it would go.
float ClampAxis(float wanted, float size, float viewStart, float viewSize) {
    // Has to come first: for shorter content the lower bound below would exceed the upper, which
    // std::clamp does not allow.
    if (size <= viewSize) return viewStart;
    // Content 300 long in a view of 100 starting at 0 may start from -200 to 0, so a wanted -250
    // becomes -200.
    return std::clamp(wanted, viewStart + viewSize - size, viewStart);
}
}  // namespace

UIRect* ScrollRect::ViewRect() const {
    if (UIRect* v = Viewport.Get()) return v;
    return GetComponent<UIRect>();
}

glm::vec2 ScrollRect::ScrollBy(glm::vec2 delta) {
    UIRect* content = Content.Get();
    UIRect* view = ViewRect();
    if (!content || !view) return glm::vec2(0.0f);
    const ScreenRect c = content->Rect();
    const ScreenRect v = view->Rect();
    glm::vec2 moved(0.0f);
    // A zero delta still gives a move when the content lies out of range, which is what Clamp()
    // relies on.
    if (Horizontal) moved.x = ClampAxis(c.X + delta.x, c.Width, v.X, v.Width) - c.X;
    if (Vertical) moved.y = ClampAxis(c.Y + delta.y, c.Height, v.Y, v.Height) - c.Y;
    if (moved != glm::vec2(0.0f)) content->SetAnchoredPosition(content->AnchoredPosition() + moved);
    return moved;
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    UIRect* content = Content.Get();
    UIRect* view = ViewRect();
    if (!content || !view) return glm::vec2(0.0f);
    const ScreenRect c = content->Rect();
    const ScreenRect v = view->Rect();
    const auto axis = [](float start, float size, float viewStart, float viewSize) {
        // Content 300 long starting 50 before a view of 100 gives 50 / 200 = 0.25. The size test
        // also rules out dividing by zero.
        return size > viewSize ? std::clamp((viewStart - start) / (size - viewSize), 0.0f, 1.0f) : 0.0f;
    };
    return {axis(c.X, c.Width, v.X, v.Width), axis(c.Y, c.Height, v.Y, v.Height)};
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    UIRect* content = Content.Get();
    UIRect* view = ViewRect();
    if (!content || !view) return;
    const ScreenRect c = content->Rect();
    const ScreenRect v = view->Rect();
    const glm::vec2 p = glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
    const glm::vec2 wanted{v.X - p.x * std::max(0.0f, c.Width - v.Width),
                           v.Y - p.y * std::max(0.0f, c.Height - v.Height)};
    ScrollBy(wanted - glm::vec2(c.X, c.Y));
}

void ScrollRect::Describe(ClassInfo<ScrollRect>& c) {
    c.Base<UIBehaviour>();
    c.Field("Content", &ScrollRect::Content);
    c.Field("Viewport", &ScrollRect::Viewport);
    c.Field("Horizontal", &ScrollRect::Horizontal);
    c.Field("Vertical", &ScrollRect::Vertical);
    c.Field("ScrollSensitivity", &ScrollRect::ScrollSensitivity);
}

}  // namespace bw
