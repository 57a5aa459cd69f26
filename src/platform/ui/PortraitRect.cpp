/*
 * Swaps a UIRect between two placements as its canvas turns. OnCreate has to save the landscape
 * values before Apply first writes to the rect, or they would be lost.
 */
#include "platform/ui/PortraitRect.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace bw {

void PortraitRect::Describe(ClassInfo<PortraitRect>& c) {
    c.Field("AnchoredPosition", &PortraitRect::AnchoredPosition);
    c.Field("SizeDelta", &PortraitRect::SizeDelta);
}

Status PortraitRect::Validate() const {
    if (!GetComponent<UIRect>()) return Status::Failure("PortraitRect: needs a UIRect on the same object");
    return {};
}

void PortraitRect::OnCreate() {
    if (const UIRect* rect = GetComponent<UIRect>()) {
        mLandscapePosition = rect->AnchoredPosition();
        mLandscapeSize = rect->SizeDelta();
    }
}

void PortraitRect::OnEnable() { Apply(); }

void PortraitRect::OnFrame() { Apply(); }

void PortraitRect::Apply() {
    UIRect* rect = GetComponent<UIRect>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return;
    const glm::vec2 screen = canvas->ScreenSize();
    // A square screen counts as landscape.
    const bool portrait = screen.y > screen.x;
    // Writes only on a change of orientation. mPortrait starts false, so a first check in
    // landscape leaves the rect as it was created.
    if (portrait == mPortrait) return;
    mPortrait = portrait;
    rect->SetAnchoredPosition(portrait ? AnchoredPosition : mLandscapePosition);
    rect->SetSizeDelta(portrait ? SizeDelta : mLandscapeSize);
}

}  // namespace bw
