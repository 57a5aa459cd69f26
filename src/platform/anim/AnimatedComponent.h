#pragma once

#include "platform/core/Component.h"

namespace bw {

class AnimationSystem;

// A component the AnimationSystem advances once per frame, in step 6 (before OnLateFrame), while it is enabled
// and its object is active: animators, clip animations, sprite sheets. Disabled, it keeps its last pose.
class AnimatedComponent : public Component {
  public:
    // Advances by `deltaTime` seconds of game time and writes the pose.
    virtual void Evaluate(float deltaTime) = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    AnimationSystem* System() const;
};

}  // namespace bw
