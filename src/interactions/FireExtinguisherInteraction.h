#pragma once

#include "interactions/Interaction.h"

namespace bw {

// The extinguisher goes off: its smoke shows for a while and the body jumps up spinning about its right axis.
class FireExtinguisherInteraction : public Interaction {
  public:
    static constexpr std::string_view SmokeName = "SmokeParticles";
    static constexpr float cSmokeSeconds = 10.0f;

    float UpForce = 15;
    // Angular impulse about the object's right axis.
    float SideForce = 15;
    // The child "SmokeParticles", found at the start step.
    Ref<SceneObject> smokeParticles;

    void OnStart() override;
    void HandleInteraction() override;
    void StopExtinguisher();

    static void Describe(ClassInfo<FireExtinguisherInteraction>& c);
};

}  // namespace bw
