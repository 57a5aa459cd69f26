/*
 * Silences the particle system on its own object at creation and plays it after a delay counted
 * from the start step.
 */
#include "interactions/ParticleDelayStart.h"

#include "platform/effects/ParticleSystem.h"

namespace bw {

void ParticleDelayStart::OnCreate() {
    particles = GetComponent<ParticleSystem>();
    if (ParticleSystem* system = particles.Get()) {
        // Clearing the flag keeps the system from playing by itself on creation, and the stop
        // below covers one that is already playing.
        system->PlayOnCreate = false;
        system->Stop();
    }
}

void ParticleDelayStart::OnStart() { Invoke("StartParticles", Delay); }

void ParticleDelayStart::StartParticles() {
    // The reference is read again after the delay, so nothing happens if the object had no
    // particle system.
    if (ParticleSystem* system = particles.Get()) system->Play();
}

void ParticleDelayStart::Describe(ClassInfo<ParticleDelayStart>& c) {
    c.Field("Delay", &ParticleDelayStart::Delay);
    c.Operation("StartParticles", &ParticleDelayStart::StartParticles);
}

}  // namespace bw
