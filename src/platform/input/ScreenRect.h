#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <glm/glm.hpp>

namespace bw {

// A rectangle on the screen in pixels: X, Y is its top-left corner, Y grows downwards.
struct ScreenRect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    // Edges are inside; an empty rectangle contains nothing.
    bool Contains(const glm::vec2& point) const {
        return Width > 0 && Height > 0 && point.x >= X && point.x <= X + Width && point.y >= Y && point.y <= Y + Height;
    }
    ScreenRect Moved(const glm::vec2& offset) const { return {X + offset.x, Y + offset.y, Width, Height}; }

    static void Describe(RecordInfo<ScreenRect>& r) {
        r.Field("X", &ScreenRect::X);
        r.Field("Y", &ScreenRect::Y);
        r.Field("Width", &ScreenRect::Width);
        r.Field("Height", &ScreenRect::Height);
    }
};

}  // namespace bw
