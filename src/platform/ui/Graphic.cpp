/*
 * Combines Color and the tint channel by channel, and finds the object's UIRect.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/UIRect.h"

namespace bw {

glm::vec4 Graphic::DrawColor() const { return Color * mTint; }

UIRect* Graphic::Rect() const { return GetComponent<UIRect>(); }

}  // namespace bw
