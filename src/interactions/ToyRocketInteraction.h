#pragma once

#include "interactions/Interaction.h"

namespace bw {

// Launches the rocket: three seconds of thrust along its forward axis, the camera watching from AutoCamPoint, and after
// WatchTime the camera back, the follow-on step and the rocket gone.
class ToyRocketInteraction : public Interaction {
  public:
    static constexpr float cThrustSeconds = 3.0f;
    static constexpr float cThrust = 100.0f;

    Ref<SceneObject> AutoCamPoint;
    float WatchTime = 5;
    // Seconds of thrust left.
    float apply_force_timer = 0;

    void HandleInteraction() override;
    void OnFrame() override;
    void EndRocket();

    static void Describe(ClassInfo<ToyRocketInteraction>& c);
};

}  // namespace bw
