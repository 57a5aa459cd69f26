#include "platform/audio/AudioClipLibrary.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#ifndef BW_DEFAULT_CONTENT_DIR
#define BW_DEFAULT_CONTENT_DIR "content"
#endif

namespace bw {

namespace {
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
    const std::string key = Key(path);
    if (!key.empty() && key.front() == '/') return key;
    const char* env = std::getenv("BW_CONTENT_DIR");
    std::string dir = env && *env ? env : BW_DEFAULT_CONTENT_DIR;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + "sounds/" + key;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Load(std::string_view path, std::string_view requester) {
    auto it = mClips.find(path);
    if (it == mClips.end()) {
        Entry entry;
        const std::string file = FilePath(path);
        std::ifstream in(file, std::ios::binary);
        if (!in) {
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
    if (!entry.error.empty() && !entry.told[std::string(requester)]) {
        entry.told[std::string(requester)] = true;
        Log::Error("Sound " + FilePath(path) + " wanted by \"" + std::string(requester) + "\": " + entry.error +
                   "; playing silence instead");
    }
    return entry.clip;
}

std::string AudioClipLibrary::ErrorOf(std::string_view path) const {
    auto it = mClips.find(path);
    return it == mClips.end() ? std::string() : it->second.error;
}

void AudioClipLibrary::Add(std::string path, std::shared_ptr<const AudioClip> clip) {
    Entry entry;
    entry.clip = std::move(clip);
    mClips.insert_or_assign(std::move(path), std::move(entry));
}

}  // namespace bw
