#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace bw {

class DrawnPoses;

// A camera placement the CameraDirector can give the main camera: its object's position and rotation, and a
// field of view. With Follow set the placement moves to Follow's position plus FollowOffset (world axes); with
// LookAt set it turns towards LookAt. Both are applied to this object's transform in OnLateFrame.
//
// Among enabled virtual cameras on active objects, the director makes the one it was told to Activate live;
// without one (or once that one is disabled or gone), the highest Priority, ties going to the most recently
// enabled or activated.
class VirtualCamera : public Component {
  public:
    int Priority = 10;
    Ref<SceneObject> Follow;
    Ref<SceneObject> LookAt;
    glm::vec3 FollowOffset{0.0f};
    float FieldOfView = 60.0f;

    // Makes this the live camera (enabling it if needed) through the engine's CameraDirector.
    void Activate();
    // Disables it, so the director picks another.
    void Deactivate();
    bool IsLive() const;

    // With `drawn`, the view as the picture shows it: from where Follow, LookAt and this object are drawn this
    // frame (see DrawnPoses).
    glm::vec3 ViewPosition(const DrawnPoses* drawn = nullptr) const;
    glm::quat ViewRotation(const DrawnPoses* drawn = nullptr) const;
    uint64_t ActivationOrder() const { return mActivationOrder; }
    void Touch();

    void OnEnable() override;
    void OnLateFrame() override;
    Status Validate() const override;
    static void Describe(ClassInfo<VirtualCamera>& c);
    static void ResetOrder();

  private:
    uint64_t mActivationOrder = 0;
};

}  // namespace bw
