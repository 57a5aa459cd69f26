#pragma once

#include "platform/input/ScreenRect.h"
#include "platform/ui/UIBehaviour.h"

#include <glm/glm.hpp>

namespace bw {

class Canvas;

// The rectangle of a UI object, placed inside its parent's rectangle (the nearest UIRect up the hierarchy, or
// the canvas's full-screen rectangle).
//
// Coordinates match Input's pointer: origin at the top-left, X to the right, Y downwards. Anchors and pivot are
// fractions of the parent's rectangle and of this one: (0,0) is the top-left corner, (1,1) the bottom-right.
// AnchoredPosition and SizeDelta are in canvas units (reference pixels; the canvas's scale turns them into screen
// pixels):
//   anchor box  = the parent's rectangle between AnchorMin and AnchorMax;
//   size        = the anchor box's size + SizeDelta;
//   pivot point = the point at Pivot inside the anchor box + AnchoredPosition; the rectangle sits so that its own
//                 Pivot point lands there.
// So with equal anchors SizeDelta is the size, and with stretched anchors (0,0)-(1,1) a SizeDelta of (-20,-20)
// leaves a 10-unit margin all round.
//
// Scale then grows or shrinks the rectangle about its pivot point, and everything inside it with it (offsets,
// sizes and text): a button's bounce when pressed.
//
// The values are set through the setters so the canvas knows to lay out again; reading a rectangle brings the
// whole canvas up to date first and costs little when nothing changed.
class UIRect : public UIBehaviour {
  public:
    UIRect() : UIBehaviour(Kind::Rect) {}
    glm::vec2 AnchorMin() const { return mAnchorMin; }
    glm::vec2 AnchorMax() const { return mAnchorMax; }
    glm::vec2 Pivot() const { return mPivot; }
    glm::vec2 AnchoredPosition() const { return mAnchoredPosition; }
    glm::vec2 SizeDelta() const { return mSizeDelta; }
    float Scale() const { return mScale; }

    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    void SetScale(float scale);
    // Both offsets: the vertical one alone (on-screen buttons bouncing), or the horizontal one.
    void SetAnchoredX(float x) { SetAnchoredPosition({x, mAnchoredPosition.y}); }
    void SetAnchoredY(float y) { SetAnchoredPosition({mAnchoredPosition.x, y}); }

    // The laid-out rectangle in canvas units, relative to the canvas's top-left corner.
    ScreenRect Rect() const;
    // The same in screen pixels; empty when the object is under no enabled canvas.
    ScreenRect ScreenRectangle() const;
    // The rectangle's size in canvas units.
    glm::vec2 Size() const;
    Canvas* GetCanvas() const;

    Status Validate() const override;

    static void Describe(ClassInfo<UIRect>& c);

  private:
    friend class Canvas;
    void Changed();

    glm::vec2 mAnchorMin{0.5f, 0.5f};
    glm::vec2 mAnchorMax{0.5f, 0.5f};
    glm::vec2 mPivot{0.5f, 0.5f};
    glm::vec2 mAnchoredPosition{0.0f};
    glm::vec2 mSizeDelta{100.0f, 100.0f};
    float mScale = 1.0f;

    // Written by the canvas's layout pass.
    bool mDirty = true;
    mutable Ref<Canvas> mCanvas;
    mutable uint64_t mCanvasRevision = UINT64_MAX;
    ScreenRect mRect;
    ScreenRect mScreenRect;
};

}  // namespace bw
