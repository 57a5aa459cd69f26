#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bw {

// Keeps its object (the camera rig, with the camera on it or below it) at Offset from Target and, with
// LookAtTarget, turned towards the target's position plus LookAtOffset. Offset is in the target's frame when
// OffsetInTargetSpace (so "behind the pet" stays behind it as it turns), else in world axes.
//
// Smoothing: each frame the rig closes the gap to where it should be as a first-order lag with a time constant
// of PositionDamping (and RotationDamping) seconds of game time: after one damping time about 63% of a jump is
// made up, and a target moving at constant speed is trailed by speed x damping. Zero snaps. Runs in
// OnLateFrame, after the frame's movement and animation. No target: the rig stays where it is. A gap that turns
// more than cSwingRadians round the target (seen from above) is made up round it, never through it, looking
// straight at it, until less than cSwingEndRadians is left.
class FollowCamera : public Component {
  public:
    Ref<SceneObject> Target;
    glm::vec3 Offset{0.0f, 3.0f, -6.0f};
    bool OffsetInTargetSpace = true;
    float PositionDamping = 0.3f;
    float RotationDamping = 0.2f;
    bool LookAtTarget = true;
    glm::vec3 LookAtOffset{0.0f, 1.0f, 0.0f};

    void SetTarget(Ref<SceneObject> target) { Target = target; }
    // Jumps to where the rig should be now, without smoothing (after a hand-off or a scene start).
    void SnapToTarget();
    glm::vec3 DesiredPosition() const;
    glm::quat DesiredRotation(const glm::vec3& from) const;

    void OnLateFrame() override;
    Status Validate() const override;
    static void Describe(ClassInfo<FollowCamera>& c);

    static constexpr float cSwingRadians = 1.5707964f;     // a quarter turn
    static constexpr float cSwingEndRadians = 0.0872665f;  // five degrees

  private:
    // Where the rig goes this frame: `share` of the way from `from` to `to`.
    glm::vec3 Step(const glm::vec3& from, const glm::vec3& to, float share);

    bool mSwinging = false;
};

}  // namespace bw
