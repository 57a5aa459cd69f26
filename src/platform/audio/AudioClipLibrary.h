#pragma once

#include "platform/audio/AudioClip.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace bw {

// Sound files by path, each read and decoded once. A path is relative to <content>/sounds (ContentPaths) with ".wav"
// implied ("Coin", "music/Theme.wav") and may not leave it. A file that is missing or not a WAV file logs one error
// naming the file and the object that wanted it, and gives a silent clip; later requests for it stay quiet except for
// objects that have not been told yet.
class AudioClipLibrary {
  public:
    static AudioClipLibrary& Instance();

    std::shared_ptr<const AudioClip> Load(std::string_view path, std::string_view requester);
    // The load error of a path tried before, or empty.
    std::string ErrorOf(std::string_view path) const;
    void Add(std::string path, std::shared_ptr<const AudioClip> clip);
    void Clear() { mClips.clear(); }

    // How messages name the file a sound path points at.
    static std::string FilePath(std::string_view path);

  private:
    struct Entry {
        std::shared_ptr<const AudioClip> clip;
        std::string error;
        std::map<std::string, bool, std::less<>> told;
    };
    std::map<std::string, Entry, std::less<>> mClips;
};

}  // namespace bw
