#include "platform/ui/TouchControlLayout.h"

#include "platform/core/Scene.h"
#include "platform/input/TouchButton.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/ui/UIRect.h"

#include <algorithm>

namespace bw {

namespace {

// The laid-out rectangle of the control's own UIRect in screen pixels; empty when there is none to follow.
ScreenRect LayoutOf(const Component& control) {
    const UIRect* rect = control.Object().GetComponent<UIRect>();
    return rect ? rect->ScreenRectangle() : ScreenRect{};
}

bool IsUsable(const ScreenRect& r) { return r.Width > 0 && r.Height > 0; }

}  // namespace

void FitTouchControlsToLayout(Scene& scene) {
    for (VirtualJoystick* stick : scene.FindComponents<VirtualJoystick>()) {
        const ScreenRect r = LayoutOf(*stick);
        if (!IsUsable(r)) continue;
        stick->Center = {r.X + r.Width * 0.5f, r.Y + r.Height * 0.5f};
        stick->Radius = std::min(r.Width, r.Height) * 0.5f;
    }
    for (TouchButton* button : scene.FindComponents<TouchButton>()) {
        const ScreenRect r = LayoutOf(*button);
        if (IsUsable(r)) button->Rect = r;
    }
}

}  // namespace bw
