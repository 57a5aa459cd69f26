#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class AudioMixer;

// Plays one clip (Play, Stop, loop) plus any number of overlapping one-shots. `Clip` is a sound path
// ("Coin" = content/sounds/Coin.wav). Enabling a source with PlayOnCreate starts it; disabling or destroying it
// stops everything it plays. Muted, it keeps playing in silence. Playback advances through the AudioMixer
// subsystem; every play, stop and one-shot is reported to the AudioRecorder when there is one.
class AudioSource : public Component {
  public:
    std::string Clip;
    bool Loop = false;
    float Volume = 1;
    bool Mute = false;
    bool PlayOnCreate = true;

    static void Describe(ClassInfo<AudioSource>& c);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Restarts the clip from the beginning.
    void Play();
    void PlayIfNotPlaying();
    void Stop();
    // Ends a source a component added for itself: stops it, destroys it at the end of the frame and clears the
    // reference. Nothing happens when the source is already gone.
    static void StopAndRemove(Ref<AudioSource>& source);
    bool IsPlaying() const { return mMain.active; }
    void PlayOneShot(std::string_view clip, float volume);
    void PlayOneShotOnce(std::string_view clip) { PlayOneShot(clip, 1.0f); }
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume);

    // Sets `Clip` and loads it (a playing clip stops).
    void SetClip(std::string_view path);
    const std::shared_ptr<const AudioClip>& GetClip() const { return mClip; }
    // Seconds into the clip.
    double Time() const;
    size_t OneShotCount() const { return mOneShots.size(); }

    // For the mixer: adds this source's sound to `out` (interleaved stereo) and moves its playback on.
    void Render(float* out, size_t frames, int sampleRate, float gain);
    void Advance(double seconds);

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in the clip's frames
        float volume = 1;
        bool loop = false;
        bool active = false;
    };
    void Sync();
    void Report(int kind, const std::string& clip, float volume);
    static void RenderVoice(Voice& v, float* out, size_t frames, int sampleRate, float gain);
    static void AdvanceVoice(Voice& v, double seconds);

    std::shared_ptr<const AudioClip> mClip;
    std::string mLoadedPath;
    Voice mMain;
    std::vector<Voice> mOneShots;
};

}  // namespace bw
