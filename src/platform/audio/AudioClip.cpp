/*
 * Decodes a WAV file held in memory into float samples. DecodeWav first walks the chunks and notes
 * where the format and data lie, then checks the format, then converts, so the two chunks may come
 * in either order and others are skipped. The noted pointers refer to the caller's bytes, while
 * the finished clip holds its own samples.
 */
#include "platform/audio/AudioClip.h"

#include <cstring>

namespace bw {

namespace {
// Builds the little-endian value byte by byte, so neither the host's byte order nor alignment
// matters. Widening before the shift keeps the top byte out of a signed int's sign bit.
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

constexpr uint16_t cFormatPcm = 1;
constexpr uint16_t cFormatExtensible = 0xFFFE;
}  // namespace

std::string AudioClip::NameOf(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    // "music/Theme.wav" gives "Theme". A dot in first place is kept, so a name like ".wav" does
    // not become empty.
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

// The clip has no samples, so its Frames() and Seconds() are zero.
std::shared_ptr<const AudioClip> AudioClip::Silent(std::string_view path) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = NameOf(path);
    clip->path = std::string(path);
    clip->placeholder = true;
    return clip;
}

Result<std::shared_ptr<AudioClip>> AudioClip::DecodeWav(const std::vector<uint8_t>& bytes, std::string_view path) {
    using R = Result<std::shared_ptr<AudioClip>>;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return R::Failure("not a RIFF/WAVE file");
    }
    const uint8_t* fmt = nullptr;
    uint32_t fmtSize = 0;
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;
    size_t at = 12;
    // Requiring room for the 8-byte chunk header keeps `available` from wrapping below zero.
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const uint32_t size = U32(chunk + 4);
        const size_t available = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // A cut-off format chunk is an error, unlike cut-off data, because its fields are read
            // at fixed offsets later.
            if (size > available) return R::Failure("format chunk runs past the end of the file");
            fmt = chunk + 8;
            fmtSize = size;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            // A writer that never patched the size (streaming) leaves it too large: take what is there.
            dataSize = static_cast<uint32_t>(std::min<size_t>(size, available));
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + static_cast<size_t>(size) + (size & 1u);
    }
    // The last basic field, bits per sample, sits at offset 14 and ends at byte 16.
    if (!fmt || fmtSize < 16) return R::Failure("no format chunk");
    if (!data) return R::Failure("no data chunk");
    uint16_t format = U16(fmt);
    const uint16_t channels = U16(fmt + 2);
    const uint32_t rate = U32(fmt + 4);
    const uint16_t bits = U16(fmt + 14);
    // The extensible format keeps the real encoding in the first two bytes of its subformat, at
    // offset 24, hence the 26 bytes needed.
    if (format == cFormatExtensible && fmtSize >= 26) format = U16(fmt + 24);
    if (format != cFormatPcm) return R::Failure("unsupported encoding " + std::to_string(format) + " (PCM only)");
    if (channels != 1 && channels != 2) {
        return R::Failure("unsupported channel count " + std::to_string(channels) + " (mono or stereo)");
    }
    if (bits != 8 && bits != 16) {
        return R::Failure("unsupported sample size " + std::to_string(bits) + " bits (8 or 16)");
    }
    if (rate < 1000 || rate > 192000) return R::Failure("implausible sample rate " + std::to_string(rate));

    auto clip = std::make_shared<AudioClip>();
    clip->path = std::string(path);
    clip->name = NameOf(path);
    clip->sampleRate = static_cast<int>(rate);
    clip->channels = channels;
    const size_t bytesPerFrame = static_cast<size_t>(channels) * (bits / 8u);
    // Rounds down, so a partial last frame is dropped: 10 bytes of 16-bit stereo make 2 frames and
    // leave 2 bytes unread. The checks above keep the divisor above zero.
    const size_t frames = dataSize / bytesPerFrame;
    clip->samples.resize(frames * channels);
    for (size_t i = 0; i < clip->samples.size(); ++i) {
        if (bits == 8) {
            // 8-bit samples are unsigned around 128, so 0 becomes -1 and 255 about 0.99. 16-bit
            // samples are signed and need no shift.
            clip->samples[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;
        } else {
            const auto v = static_cast<int16_t>(U16(data + 2 * i));
            clip->samples[i] = static_cast<float>(v) / 32768.0f;
        }
    }
    return clip;
}

}  // namespace bw
