#pragma once

namespace bw {

// Registers ParticleSystem, WobbleFilter and DistortionFilter. Idempotent.
void RegisterEffectsModule();

}  // namespace bw
