/*
 * Switches the effect object, then starts the sound and the follow-on in the same call, without
 * waiting for the effect.
 */
#include "interactions/ParticleInteraction.h"

#include "interactions/ObjectEffectSupport.h"

namespace bw {

void ParticleInteraction::HandleInteraction() {
    // An empty reference is skipped, and the sound and follow-on still run.
    ObjectEffect::SetActive(Particles, TurnOn);
    StartAudio();
    HandleFollowOnInteraction();
}

void ParticleInteraction::Describe(ClassInfo<ParticleInteraction>& c) {
    c.Base<Interaction>();
    c.Field("Particles", &ParticleInteraction::Particles);
    c.Field("TurnOn", &ParticleInteraction::TurnOn);
}

}  // namespace bw
