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
//
// The rig's transform follows where the target is; the picture draws the rig following where the target is
// drawn (a body between physics steps, see DrawnPoses), by the same lag, so on screen the target does not shake
// against the view. Anything else that moves the rig (a snap, a cut) restarts the drawn rig from there.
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
    void OnDisable() override;
    Status Validate() const override;
    static void Describe(ClassInfo<FollowCamera>& c);

    static constexpr float cSwingRadians = 1.5707964f;     // a quarter turn
    static constexpr float cSwingEndRadians = 0.0872665f;  // five degrees

  private:
    // Where the rig should be for a target at this pose.
    glm::vec3 PlaceFor(const glm::vec3& targetPosition, const glm::quat& targetRotation) const;
    glm::quat TurnFor(const glm::vec3& targetPosition, const glm::vec3& from, const glm::quat& otherwise) const;

    bool mHasDrawn = false;
    glm::vec3 mDrawnPosition{0.0f};
    glm::quat mDrawnRotation{1, 0, 0, 0};
    glm::vec3 mPlacedPosition{0.0f};  // where the rig last put its transform
    glm::quat mPlacedRotation{1, 0, 0, 0};
    bool mSwinging = false;  // the transform, and the drawn rig, going round the target
    bool mDrawnSwinging = false;
};

}  // namespace bw
