#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

// Turns its object to look at the main camera every frame, after the frame's movement. When the object stands
// where the camera is (no direction to look in), or there is no main camera, the rotation stays as it was.
class FaceCamera : public Component {
  public:
    void OnLateFrame() override;

    static void Describe(ClassInfo<FaceCamera>& c);
};

}  // namespace bw
