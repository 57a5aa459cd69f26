#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <glm/glm.hpp>

#include <cstdint>

namespace bw {

class AnimationSystem;

// How an animated component spends frames in which nobody needs its pose. In scene data, "Culling":
//   "Always"                samples and writes its pose every frame (the default);
//   "OffScreen"             rests while no running camera sees the meshes below its object: it samples and writes
//                           nothing, so nothing below it moves, and takes up the pose it would have when seen again;
//   "OffScreenAndDistance"  the same, and while it is seen small (far away) it samples every 2nd or 4th frame.
// Resting changes only what is written: states, clip times, transitions and animation events advance every frame
// on the game clock, so behaviours that wait on them keep their timing. A scene without a running camera animates
// everything.
enum class AnimationCulling { Always, OffScreen, OffScreenAndDistance };
const EnumInfo& DescribeEnum(AnimationCulling);

// A component the AnimationSystem advances once per frame, in step 6 (before OnLateFrame), while it is enabled
// and its object is active: animators, clip animations, sprite sheets. Disabled, it keeps its last pose.
class AnimatedComponent : public Component {
  public:
    AnimationCulling Culling = AnimationCulling::Always;

    // Advances by `deltaTime` seconds of game time and, when PoseDue(), writes the pose.
    virtual void Evaluate(float deltaTime) = 0;

    // Whether this frame's Evaluate writes the pose: set by the AnimationSystem from Culling before each call.
    bool PoseDue() const { return mPoseDue; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    AnimationSystem* System() const;

  private:
    friend class AnimationSystem;
    bool mPoseDue = true;
    // What the cameras are tested against: a sphere around the meshes below this object, in its local space,
    // worked out on the first culled frame after each enabling. No meshes: never culled.
    bool mBoundsKnown = false;
    bool mHasBounds = false;
    glm::vec3 mBoundsCenter{0.0f};
    float mBoundsRadius = 0;
    uint32_t mPhase = 0;  // spreads reduced-rate sampling of many components over the frames
};

}  // namespace bw
