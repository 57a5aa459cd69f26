/*
 * Keeps the stored switch and the mix apart: Store only writes the preference and ApplyToMix only
 * sets the volume, so a change has to call both.
 */
#include "level/SoundSwitch.h"

#include "level/PrefsCodec.h"
#include "level/PrefsKeys.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"

namespace bw {

bool SoundSwitch::IsOn() { return PrefsCodec::GetBool(PrefsKeys::SoundOnPref, true); }

void SoundSwitch::Store(bool on) { PrefsCodec::SetBool(PrefsKeys::SoundOnPref, on); }

void SoundSwitch::ApplyToMix(Engine& engine, bool on) {
    if (AudioMixer* mixer = engine.GetSubsystem<AudioMixer>()) mixer->SetMasterVolume(on ? 1.0f : 0.0f);
}

}  // namespace bw
