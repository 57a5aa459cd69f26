#pragma once

#include <SDL.h>

#include <vector>

namespace bw {

class AudioMixer;

// The sound device. The mixer is worked on the game thread (it reads the
// scene's sound sources), so instead of mixing inside the device's callback the
// frame tops the device's queue up to a little ahead of what is playing: about
// 60 ms, enough to ride over a slow frame without adding noticeable delay. With
// no device the game is silent after one log line; nothing else changes.
class AudioOutput {
  public:
    static constexpr int cSampleRate = 48000;
    static constexpr int cAheadFrames = 2880;

    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool Open();
    bool IsOpen() const { return mDevice != 0; }
    // Mixes what the device will need next and hands it over.
    void Pump(AudioMixer& mixer);

  private:
    SDL_AudioDeviceID mDevice = 0;
    int mRate = cSampleRate;
    std::vector<float> mBuffer;
};

}  // namespace bw
