/*
 * Opens a stereo float device and keeps its queue filled from the mixer, once per call to Pump.
 * Until Open succeeds the device id stays 0, and Pump returns at once.
 */
#include "AudioOutput.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace bw {

AudioOutput::~AudioOutput() {
    if (mDevice) SDL_CloseAudioDevice(mDevice);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("no sound: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = cSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // Only the frequency may differ from the request, so float stereo holds and Pump needs just
    // the actual rate.
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (mDevice == 0) {
        Log::Info(std::string("no sound device, playing silently: ") + SDL_GetError());
        return false;
    }
    mRate = have.freq;
    SDL_PauseAudioDevice(mDevice, 0);
    return true;
}

void AudioOutput::Pump(AudioMixer& mixer) {
    if (!mDevice) return;
    const size_t frameBytes = 2 * sizeof(float);
    const size_t queued = SDL_GetQueuedAudioSize(mDevice) / frameBytes;
    // Scales the target to the device's rate: at 44100 Hz, 2880 * 44100 / 48000 gives 2646 frames.
    const size_t ahead = static_cast<size_t>(cAheadFrames) * static_cast<size_t>(mRate) / cSampleRate;
    if (queued >= ahead) return;
    const size_t frames = ahead - queued;
    mBuffer.resize(frames * 2);
    mixer.Mix(mBuffer.data(), frames, mRate);
    SDL_QueueAudio(mDevice, mBuffer.data(), static_cast<Uint32>(mBuffer.size() * sizeof(float)));
}

}  // namespace bw
