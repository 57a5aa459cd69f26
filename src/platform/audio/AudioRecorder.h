#pragma once

#include "platform/core/Object.h"
#include "platform/core/Subsystem.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class AudioSource;

enum class AudioEventKind { Play, Stop, OneShot };
const char* AudioEventKindName(AudioEventKind kind);

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    std::string clip;    // the clip's name ("Coin" for sounds/Coin.wav)
    std::string object;  // the source's object
    float volume = 1;
    uint64_t frame = 0;
    Ref<AudioSource> source;
};

// Remembers every play, stop and one-shot of every sound source, in order, so tests and the headless runner can
// ask what the game played. Add it to the engine to record (`engine.AddSubsystem<AudioRecorder>()`).
class AudioRecorder : public Subsystem {
  public:
    void Record(AudioEvent event) { mEvents.push_back(std::move(event)); }

    bool Contains(AudioEventKind kind, std::string_view clip) const { return Count(kind, clip) > 0; }
    bool Contains(AudioEventKind kind, std::string_view clip, std::string_view object) const;
    size_t Count(AudioEventKind kind, std::string_view clip) const;
    size_t Count(AudioEventKind kind) const;
    const std::vector<AudioEvent>& Events() const { return mEvents; }
    // "OneShot Coin on CharController" lines, in order.
    std::vector<std::string> Lines() const;
    void Clear() { mEvents.clear(); }

  private:
    std::vector<AudioEvent> mEvents;
};

}  // namespace bw
