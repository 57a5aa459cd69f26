/*
 * Plays one main voice and a list of one-shot voices, and reports starts and explicit stops as
 * recorder events. Enabling joins the mixer; disabling stops the sound and then leaves it.
 * Playback moves on through Render, which also adds samples, or through Advance, which only counts
 * time, and both drop finished one-shots. A voice shares ownership of its clip, so one-shots
 * outlive a change of the main clip. A voice that runs out by itself goes inactive without a Stop
 * event.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace bw {

void AudioSource::Describe(ClassInfo<AudioSource>& c) {
    c.Field("Clip", &AudioSource::Clip);
    c.Field("Loop", &AudioSource::Loop);
    c.Field("Volume", &AudioSource::Volume);
    c.Field("Mute", &AudioSource::Mute);
    c.Field("PlayOnCreate", &AudioSource::PlayOnCreate);
    c.Operation("Play", &AudioSource::Play);
    c.Operation("PlayIfNotPlaying", &AudioSource::PlayIfNotPlaying);
    c.Operation("Stop", &AudioSource::Stop);
    // The one-argument wrapper is bound under this name, because PlayOneShot itself is overloaded
    // and also takes a volume.
    c.Operation("PlayOneShot", &AudioSource::PlayOneShotOnce);
}

void AudioSource::OnCreate() { Sync(); }

void AudioSource::OnEnable() {
    if (AudioMixer* mixer = AudioMixer::For(*this)) mixer->Add(*this);
    if (PlayOnCreate && !Clip.empty()) Play();
}

void AudioSource::OnDisable() {
    if (mMain.active || !mOneShots.empty()) Stop();
    // Asks the engine directly, since AudioMixer::For would log when there is no mixer.
    if (AudioMixer* mixer = GetEngine().GetSubsystem<AudioMixer>()) mixer->Remove(*this);
}

void AudioSource::Sync() {
    // A path whose load gave null fails this test, so the next Sync tries to load it again.
    if (Clip == mLoadedPath && (mClip || Clip.empty())) return;
    mLoadedPath = Clip;
    mClip = Clip.empty() ? nullptr : AudioClipLibrary::Instance().Load(Clip, Name());
}

void AudioSource::SetClip(std::string_view path) {
    // Only the main voice stops here; one-shots play on.
    if (mMain.active) {
        mMain.active = false;
        Report(static_cast<int>(AudioEventKind::Stop), mMain.clip ? mMain.clip->name : std::string(), Volume);
    }
    Clip = std::string(path);
    Sync();
}

void AudioSource::Report(int kind, const std::string& clip, float volume) {
    AudioRecorder* recorder = GetEngine().GetSubsystem<AudioRecorder>();
    if (!recorder) return;
    AudioEvent e;
    e.kind = static_cast<AudioEventKind>(kind);
    e.clip = clip;
    e.object = Name();
    e.volume = volume;
    e.frame = GetEngine().GetTime().FrameCount();
    e.source = *this;
    recorder->Record(std::move(e));
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on \"" + Name() + "\": cannot play while disabled or inactive");
        return;
    }
    // Clip is a public field that may have been assigned since the last load, so it is checked
    // again before playing.
    Sync();
    if (!mClip) {
        Log::Warning("AudioSource on \"" + Name() + "\": Play with no clip");
        return;
    }
    mMain.clip = mClip;
    // Playing again while active rewinds the same voice and reports another Play with no Stop
    // between.
    mMain.position = 0;
    mMain.loop = Loop;
    mMain.active = true;
    Report(static_cast<int>(AudioEventKind::Play), mClip->name, Volume);
}

void AudioSource::PlayIfNotPlaying() {
    if (!IsPlaying()) Play();
}

void AudioSource::Stop() {
    // Read before the state is cleared, so stopping an idle source reports nothing. One event
    // covers the main voice and all one-shots together.
    const bool wasPlaying = mMain.active || !mOneShots.empty();
    mMain.active = false;
    mOneShots.clear();
    if (wasPlaying) Report(static_cast<int>(AudioEventKind::Stop), mClip ? mClip->name : std::string(), Volume);
}

void AudioSource::StopAndRemove(Ref<AudioSource>& source) {
    AudioSource* playing = source.Get();
    if (!playing) return;
    playing->Stop();
    playing->GetScene().Destroy(*playing);
    source.Reset();
}

void AudioSource::PlayOneShot(std::string_view clip, float volume) {
    PlayOneShot(AudioClipLibrary::Instance().Load(clip, Name()), volume);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (!clip) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on \"" + Name() + "\": cannot play one-shot " + clip->name +
                     " while disabled or inactive");
        return;
    }
    Voice v;
    v.clip = clip;
    // Negative volumes become silence and there is no upper limit; the event below carries the
    // volume as passed in.
    v.volume = std::max(volume, 0.0f);
    v.active = true;
    mOneShots.push_back(std::move(v));
    Report(static_cast<int>(AudioEventKind::OneShot), clip->name, volume);
}

double AudioSource::Time() const {
    if (!mMain.active || !mMain.clip || mMain.clip->sampleRate <= 0) return 0;
    return mMain.position / mMain.clip->sampleRate;
}

void AudioSource::AdvanceVoice(Voice& v, double seconds) {
    if (!v.active || !v.clip) return;
    const double frames = static_cast<double>(v.clip->Frames());
    v.position += seconds * v.clip->sampleRate;
    if (v.position < frames) return;
    if (v.loop && frames > 0) {
        // The remainder keeps the overshoot: a 1000-frame loop that reaches 2300 goes on from 300,
        // even when one step spans several rounds.
        v.position = std::fmod(v.position, frames);
    } else {
        v.active = false;
    }
}

void AudioSource::RenderVoice(Voice& v, float* out, size_t frames, int sampleRate, float gain) {
    if (!v.active || !v.clip) return;
    const AudioClip& clip = *v.clip;
    const size_t clipFrames = clip.Frames();
    // Clip frames per output frame, which resamples the clip: 22050 Hz into 44100 Hz steps by 0.5,
    // so every second output frame falls between two clip frames. Needs a sampleRate above zero.
    const double step = static_cast<double>(clip.sampleRate) / sampleRate;
    const int channels = clip.channels;
    for (size_t i = 0; i < frames && v.active; ++i) {
        // At zero gain only the mixing is skipped; the position still moves on below, so a muted
        // sound ends on time.
        if (gain > 0 && clipFrames > 0) {
            const size_t at = static_cast<size_t>(v.position);
            // After the last frame a loop blends towards frame 0, while a single play repeats the
            // last frame rather than read past the end.
            const size_t next = at + 1 < clipFrames ? at + 1 : (v.loop ? 0 : at);
            const float frac = static_cast<float>(v.position - static_cast<double>(at));
            for (int ch = 0; ch < 2; ++ch) {
                // Anything but a stereo clip feeds its first channel to both sides.
                const int from = channels == 2 ? ch : 0;
                const float a = clip.samples[at * channels + from];
                const float b = clip.samples[next * channels + from];
                // Linear blend: 0.2 and 0.6 at frac 0.5 give 0.4 before gain. It adds to what is
                // there, so the caller must clear the buffer before the first source.
                out[2 * i + ch] += (a + (b - a) * frac) * gain;
            }
        }
        v.position += step;
        if (v.position >= static_cast<double>(clipFrames)) {
            if (v.loop && clipFrames > 0) {
                v.position = std::fmod(v.position, static_cast<double>(clipFrames));
            } else {
                v.active = false;
            }
        }
    }
}

void AudioSource::Render(float* out, size_t frames, int sampleRate, float gain) {
    const float level = Mute ? 0.0f : gain * std::clamp(Volume, 0.0f, 1.0f);
    // Copied on each call so that changing Loop takes effect during playback; one-shots keep loop
    // false.
    mMain.loop = Loop;
    RenderVoice(mMain, out, frames, sampleRate, level);
    for (Voice& v : mOneShots) RenderVoice(v, out, frames, sampleRate, level * v.volume);
    mOneShots.erase(std::remove_if(mOneShots.begin(), mOneShots.end(), [](const Voice& v) { return !v.active; }),
                    mOneShots.end());
}

void AudioSource::Advance(double seconds) {
    mMain.loop = Loop;
    AdvanceVoice(mMain, seconds);
    for (Voice& v : mOneShots) AdvanceVoice(v, seconds);
    mOneShots.erase(std::remove_if(mOneShots.begin(), mOneShots.end(), [](const Voice& v) { return !v.active; }),
                    mOneShots.end());
}

}  // namespace bw
