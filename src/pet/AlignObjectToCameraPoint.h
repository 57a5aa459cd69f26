#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/graphics/Camera.h"

namespace bw {

enum class Align { BottomLeft = 0, TopRight = 1 };
const EnumInfo& DescribeEnum(Align);

// Keeps its object, a child of `camera`, in one corner of that camera's view at its own local depth: every frame
// the view's width and height at that depth come from the field of view and aspect, and the object moves to the
// corner. Without a camera set, the camera on the object's parent is used; with none at all it stays put.
// Logs the field of view and the view size ("w/h : W/H") every frame.
class AlignObjectToCameraPoint : public Component {
  public:
    Ref<Camera> camera;
    Align AlignPoint = Align::BottomLeft;

    void OnStart() override;
    void OnFrame() override;

    static void Describe(ClassInfo<AlignObjectToCameraPoint>& c);
};

}  // namespace bw
