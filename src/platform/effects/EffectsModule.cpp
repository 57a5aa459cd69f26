/*
 * Enters the effect components in the shared registry under fixed names, with a function-local
 * flag guarding against repeats.
 */
#include "platform/effects/EffectsModule.h"

#include "platform/effects/DistortionFilter.h"
#include "platform/effects/EffectLifetime.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/WobbleFilter.h"

namespace bw {

void RegisterEffectsModule() {
    static bool registered = false;
    if (registered) return;
    // Set before the registrations, so a call arriving during them returns at once.
    registered = true;
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<WobbleFilter>("WobbleFilter");
    registry.Register<DistortionFilter>("DistortionFilter");
    registry.Register<EffectLifetime>("EffectLifetime");
}

}  // namespace bw
