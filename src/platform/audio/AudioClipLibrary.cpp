/*
 * Caches the outcome of loading each sound path, failures included. The first Load of a path
 * checks it, reads and decodes the file, and falls back to a silent clip; later calls go straight
 * to the stored entry. Add puts a clip in place without touching a file, and after Clear the next
 * Load tries the file again.
 */
#include "platform/audio/AudioClipLibrary.h"

#include "platform/core/Log.h"
#include "platform/scene/ContentPaths.h"

#include <fstream>
#include <iterator>

namespace bw {

namespace {
// Applies to the file name only. The cache uses the path as given, so "Coin" and "Coin.wav" read
// the same file but have separate entries.
std::string Key(std::string_view path) {
    std::string key(path);
    if (key.size() < 4 || key.compare(key.size() - 4, 4, ".wav") != 0) key += ".wav";
    return key;
}
}  // namespace

AudioClipLibrary& AudioClipLibrary::Instance() {
    static AudioClipLibrary library;
    return library;
}

std::string AudioClipLibrary::FilePath(std::string_view path) {
    return ContentPaths::Label(ContentPaths::Resolve("sounds/" + Key(path)));
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Load(std::string_view path, std::string_view requester) {
    auto it = mClips.find(path);
    if (it == mClips.end()) {
        Entry entry;
        const bool safe = ContentPaths::IsSafeRelative(path);
        std::ifstream in;
        if (safe) in.open(ContentPaths::Resolve("sounds/" + Key(path)), std::ios::binary);
        // Must be tested before the stream: one that was never opened is not in a failed state and
        // would be read as an empty file.
        if (!safe) {
            entry.error = "not a content path (relative, without '.' or '..' parts)";
        } else if (!in) {
            entry.error = "file not found";
        } else {
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            auto decoded = AudioClip::DecodeWav(bytes, path);
            if (decoded) {
                entry.clip = *decoded;
            } else {
                entry.error = decoded.Error();
            }
        }
        if (!entry.clip) entry.clip = AudioClip::Silent(path);
        it = mClips.emplace(std::string(path), std::move(entry)).first;
    }
    Entry& entry = it->second;
    // Looking up an unknown requester inserts false, so each requester name gets the message once
    // per entry.
    if (!entry.error.empty() && !entry.told[std::string(requester)]) {
        entry.told[std::string(requester)] = true;
        Log::Error("Sound " + FilePath(path) + " wanted by \"" + std::string(requester) + "\": " + entry.error +
                   "; playing silence instead");
    }
    return entry.clip;
}

// Also empty for a path that was never requested, since asking does not load it.
std::string AudioClipLibrary::ErrorOf(std::string_view path) const {
    auto it = mClips.find(path);
    return it == mClips.end() ? std::string() : it->second.error;
}

void AudioClipLibrary::Add(std::string path, std::shared_ptr<const AudioClip> clip) {
    Entry entry;
    entry.clip = std::move(clip);
    // Replaces the whole entry, so an earlier error and the record of who was told go too.
    mClips.insert_or_assign(std::move(path), std::move(entry));
}

}  // namespace bw
