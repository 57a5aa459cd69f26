/*
 * Turns content paths into parsed clips and controllers on first request and keeps each outcome,
 * good or bad, in one map per kind. Both loaders take the same path: make a key, look it up, read
 * the text, parse it, store the result. Parsing a controller calls back into LoadClip, so the
 * clips it asks for land in the clip map and are shared with direct requests.
 */
#include "platform/anim/AnimationLibrary.h"

#include "platform/anim/AnimationJson.h"

#include "platform/scene/ContentPaths.h"

#include <fstream>
#include <sstream>

namespace bw {

namespace {
// Gives both spellings of a path one map entry: "animators/Dog" gains the ending,
// "animators/Dog.json" stays as it is. The size test comes first because size() - 5 would wrap
// around on a shorter path. A finished key passes through unchanged, so ReadText can hand one to
// FilePath.
std::string Key(std::string_view path) {
    std::string key(path);
    if (key.size() < 5 || key.compare(key.size() - 5, 5, ".json") != 0) key += ".json";
    return key;
}

Result<std::string> ReadText(const std::string& key) {
    // Tested before the path is resolved, so a refused key is not opened.
    if (!ContentPaths::IsSafeRelative(key)) {
        return Result<std::string>::Failure(key + ": not a content path (relative, without '.' or '..' parts)");
    }
    std::ifstream in(AnimationLibrary::FilePath(key), std::ios::binary);
    if (!in) return Result<std::string>::Failure(key + ": file not found");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

AnimationLibrary& AnimationLibrary::Instance() {
    static AnimationLibrary library;
    return library;
}

std::string AnimationLibrary::FilePath(std::string_view path) { return ContentPaths::Resolve(Key(path)).string(); }

Result<std::shared_ptr<const AnimationClip>> AnimationLibrary::LoadClip(std::string_view path) {
    using R = Result<std::shared_ptr<const AnimationClip>>;
    const std::string key = Key(path);
    if (auto it = mClips.find(key); it != mClips.end()) return it->second;
    // A placeholder; one of the three branches below replaces it.
    R result = R::Failure("");
    if (auto text = ReadText(key); !text) {
        result = R::Failure(text.Error());
    } else if (auto clip = ParseAnimationClip(*text, key); !clip) {
        result = R::Failure(clip.Error());
    } else {
        result = std::shared_ptr<const AnimationClip>(*clip);
    }
    return mClips.emplace(key, result).first->second;
}

Result<std::shared_ptr<const AnimatorController>> AnimationLibrary::LoadController(std::string_view path) {
    using R = Result<std::shared_ptr<const AnimatorController>>;
    const std::string key = Key(path);
    if (auto it = mControllers.find(key); it != mControllers.end()) return it->second;
    R result = R::Failure("");
    if (auto text = ReadText(key); !text) {
        result = R::Failure(text.Error());
    } else if (auto controller =
                   ParseAnimatorController(*text, key, [this](std::string_view clip) { return LoadClip(clip); });
               !controller) {
        result = R::Failure(controller.Error());
    } else {
        result = std::shared_ptr<const AnimatorController>(*controller);
    }
    // Stored after parsing has finished. The nested LoadClip calls insert into mClips only, so
    // they leave this map alone.
    return mControllers.emplace(key, result).first->second;
}

// Replaces whatever the key held, a remembered failure included, whereas the emplace in LoadClip
// keeps an existing entry.
void AnimationLibrary::AddClip(std::string path, std::shared_ptr<const AnimationClip> clip) {
    mClips.insert_or_assign(Key(path), Result<std::shared_ptr<const AnimationClip>>(std::move(clip)));
}

void AnimationLibrary::AddController(std::string path, std::shared_ptr<const AnimatorController> controller) {
    mControllers.insert_or_assign(Key(path), Result<std::shared_ptr<const AnimatorController>>(std::move(controller)));
}

// Drops added entries along with loaded ones. Results already handed out are copies with their own
// shared pointers, so they stay usable.
void AnimationLibrary::Clear() {
    mClips.clear();
    mControllers.clear();
}

}  // namespace bw
