#pragma once

#include "interactions/Interaction.h"

namespace bw {

// Switches an effect object on (TurnOn) or off.
class ParticleInteraction : public Interaction {
  public:
    Ref<SceneObject> Particles;
    bool TurnOn = true;

    void HandleInteraction() override;

    static void Describe(ClassInfo<ParticleInteraction>& c);
};

}  // namespace bw
