/*
 * Keeps the list of sources and moves them along in one of two ways. EndFrame advances them by
 * unscaled frame time, until Mix sets mDeviceDriven and sources are rendered into an output buffer
 * instead. The list holds Refs, and EndFrame drops those whose source is gone.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace bw {

AudioMixer* AudioMixer::For(const Component& component) {
    Engine& engine = component.GetEngine();
    if (AudioMixer* mixer = engine.GetSubsystem<AudioMixer>()) return mixer;
    // Remembers the last engine reported, so repeated calls from the same one log once.
    static const Engine* toldFor = nullptr;
    if (toldFor != &engine) {
        toldFor = &engine;
        Log::Info(component.TypeName() + " on \"" + component.Name() +
                  "\": no AudioMixer in the engine, so sounds do not advance or end");
    }
    return nullptr;
}

void AudioMixer::Add(AudioSource& source) {
    const Ref<AudioSource> ref(source);
    // A source listed twice would advance twice per frame.
    if (std::find(mSources.begin(), mSources.end(), ref) == mSources.end()) mSources.push_back(ref);
}

void AudioMixer::Remove(AudioSource& source) {
    const Ref<AudioSource> ref(source);
    mSources.erase(std::remove(mSources.begin(), mSources.end(), ref), mSources.end());
}

void AudioMixer::EndFrame(Engine& engine) {
    // Runs before the early return, so dead entries are dropped in both modes.
    mSources.erase(std::remove_if(mSources.begin(), mSources.end(), [](const Ref<AudioSource>& r) { return !r; }),
                   mSources.end());
    if (mDeviceDriven) return;
    const double seconds = engine.GetTime().UnscaledDeltaTime();
    for (const Ref<AudioSource>& ref : mSources) {
        if (AudioSource* s = ref.Get()) s->Advance(seconds);
    }
}

void AudioMixer::Mix(float* out, size_t frames, int sampleRate) {
    mDeviceDriven = true;
    // `out` must hold 2 * frames floats, for two channels. Clearing first means that no sources,
    // or a bad sample rate, gives silence.
    std::fill(out, out + 2 * frames, 0.0f);
    if (sampleRate <= 0) return;
    for (const Ref<AudioSource>& ref : mSources) {
        if (AudioSource* s = ref.Get()) s->Render(out, frames, sampleRate, mMasterVolume);
    }
    // Clamping waits until all sources have rendered, so a total of 1.4 leaves as 1.
    for (size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace bw
