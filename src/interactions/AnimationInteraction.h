#pragma once

#include "interactions/Interaction.h"

#include <string>

namespace bw {

// Fires an animator trigger on AnimationTarget, optionally showing it from AutoCamPoint for TimeCam seconds.
class AnimationInteraction : public Interaction {
  public:
    Ref<SceneObject> AnimationTarget;
    std::string TriggerName;
    Ref<SceneObject> AutoCamPoint;
    // 0 or less: no camera move.
    float TimeCam = 0;

    void HandleInteraction() override;
    void EndCam();

    static void Describe(ClassInfo<AnimationInteraction>& c);
};

}  // namespace bw
