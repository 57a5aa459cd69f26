/*
 * Holds the anchors, pivot, offsets and scale of a UI rectangle, and hands out where the layout
 * put it. A setter that really changes a value marks the rectangle dirty and announces the change.
 * Reads go the other way: they find the canvas above, let it bring its layout up to date, and
 * return the rectangles that pass wrote here.
 */
#include "platform/ui/UIRect.h"

#include "platform/ui/Canvas.h"

#include <cmath>

namespace bw {

void UIRect::Changed() {
    mDirty = true;
    LayoutChanged();
}

void UIRect::SetAnchorMin(glm::vec2 v) {
    // An equal value stops here, so code that sets the same anchor every frame causes no new
    // layout.
    if (v == mAnchorMin) return;
    mAnchorMin = v;
    Changed();
}

void UIRect::SetAnchorMax(glm::vec2 v) {
    if (v == mAnchorMax) return;
    mAnchorMax = v;
    Changed();
}

void UIRect::SetAnchors(glm::vec2 min, glm::vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void UIRect::SetPivot(glm::vec2 v) {
    if (v == mPivot) return;
    mPivot = v;
    Changed();
}

void UIRect::SetAnchoredPosition(glm::vec2 v) {
    if (v == mAnchoredPosition) return;
    mAnchoredPosition = v;
    Changed();
}

void UIRect::SetSizeDelta(glm::vec2 v) {
    if (v == mSizeDelta) return;
    mSizeDelta = v;
    Changed();
}

void UIRect::SetScale(float scale) {
    if (scale == mScale) return;
    mScale = scale;
    Changed();
}

Canvas* UIRect::GetCanvas() const {
    // The hierarchy is searched again only after its revision moves. A null result is remembered
    // too, so a rectangle without a canvas does not search on each call.
    if (mCanvasRevision != StructureRevision()) {
        mCanvas = GetComponentInParent<Canvas>();
        mCanvasRevision = StructureRevision();
    }
    return mCanvas.Get();
}

ScreenRect UIRect::Rect() const {
    // With no canvas there is nothing to lay out, and the last stored rectangle is returned as it
    // is.
    if (Canvas* canvas = GetCanvas()) canvas->UpdateLayout();
    return mRect;
}

ScreenRect UIRect::ScreenRectangle() const {
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled()) return {};
    canvas->UpdateLayout();
    return mScreenRect;
}

glm::vec2 UIRect::Size() const {
    const ScreenRect r = Rect();
    return {r.Width, r.Height};
}

Status UIRect::Validate() const {
    const glm::vec2 values[] = {mAnchorMin, mAnchorMax, mPivot, mAnchoredPosition, mSizeDelta};
    const char* names[] = {"AnchorMin", "AnchorMax", "Pivot", "AnchoredPosition", "SizeDelta"};
    for (size_t i = 0; i < 5; ++i) {
        if (!std::isfinite(values[i].x) || !std::isfinite(values[i].y)) {
            return Status::Failure(std::string(names[i]) + " must be finite");
        }
    }
    // The negated comparison also rejects NaN, which fails every comparison; infinity passes it
    // and needs the second test. Zero is accepted.
    if (!(mScale >= 0) || !std::isfinite(mScale)) return Status::Failure("Scale must be 0 or more");
    return {};
}

void UIRect::Describe(ClassInfo<UIRect>& c) {
    c.Base<UIBehaviour>();
    c.Field("AnchorMin", &UIRect::mAnchorMin);
    c.Field("AnchorMax", &UIRect::mAnchorMax);
    c.Field("Pivot", &UIRect::mPivot);
    c.Field("AnchoredPosition", &UIRect::mAnchoredPosition);
    c.Field("SizeDelta", &UIRect::mSizeDelta);
    c.Field("Scale", &UIRect::mScale);
    c.Operation("SetAnchoredPosition", &UIRect::SetAnchoredPosition);
    c.Operation("SetSizeDelta", &UIRect::SetSizeDelta);
}

}  // namespace bw
