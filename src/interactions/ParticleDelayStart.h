#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

class ParticleSystem;

// Holds back its object's particle effect until Delay seconds after the start step.
class ParticleDelayStart : public Component {
  public:
    float Delay = 0.0f;
    Ref<ParticleSystem> particles;

    void OnCreate() override;
    void OnStart() override;
    void StartParticles();

    static void Describe(ClassInfo<ParticleDelayStart>& c);
};

}  // namespace bw
