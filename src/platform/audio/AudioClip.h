#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Decoded sound: interleaved float samples in -1..1, one or two channels. Immutable once made; shared by every
// source that plays it.
class AudioClip {
  public:
    std::string name;  // file name without folder and extension: what the recorder reports
    std::string path;  // as the game named it
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;
    bool placeholder = false;  // the silent stand-in for a file that could not be read

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }

    // Decodes a RIFF/WAVE file holding PCM at 8 or 16 bits, mono or stereo.
    static Result<std::shared_ptr<AudioClip>> DecodeWav(const std::vector<uint8_t>& bytes, std::string_view path);
    static std::shared_ptr<const AudioClip> Silent(std::string_view path);
    static std::string NameOf(std::string_view path);
};

}  // namespace bw
