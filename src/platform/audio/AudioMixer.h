#pragma once

#include "platform/core/Object.h"
#include "platform/core/Subsystem.h"

#include <cstddef>
#include <vector>

namespace bw {

class AudioSource;
class Component;

// Mixes every playing sound source into interleaved float stereo. The desktop front end calls Mix() from the
// game thread whenever the device wants samples; playback then advances with the samples made. Until Mix() is
// first called (headless runs, tests) playback advances with real frame time at the end of each frame instead,
// so sounds still end on time.
class AudioMixer : public Subsystem {
  public:
    void EndFrame(Engine& engine) override;

    // Writes `frames` stereo frames (2 * frames floats) to `out`, clipped to -1..1.
    void Mix(float* out, size_t frames, int sampleRate);
    void SetMasterVolume(float volume) { mMasterVolume = volume < 0 ? 0 : volume; }
    float MasterVolume() const { return mMasterVolume; }
    bool DeviceDriven() const { return mDeviceDriven; }

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    size_t SourceCount() const { return mSources.size(); }

    // The engine's mixer, or null after one log line naming the component that needed it.
    static AudioMixer* For(const Component& component);

  private:
    std::vector<Ref<AudioSource>> mSources;
    float mMasterVolume = 1;
    bool mDeviceDriven = false;
};

}  // namespace bw
