/*
 * Turns a scene name into the path of a JSON file and has SceneLoader fill the scene from it; Has
 * and Populate both check the name with IsSafeRelative first, because SceneFile joins it to a
 * folder unchecked.
 */
#include "platform/scene/ContentSceneSource.h"

#include "platform/scene/ContentPaths.h"
#include "platform/scene/SceneLoader.h"

#include <system_error>

namespace bw {

ContentSceneSource::ContentSceneSource() : mRoot(ContentPaths::Root()) {}

ContentSceneSource::ContentSceneSource(std::filesystem::path root) : mRoot(std::move(root)) {}

ContentSceneSource::ContentSceneSource(std::filesystem::path root, std::filesystem::path sceneFolder)
    : mRoot(std::move(root)), mSceneFolder(std::move(sceneFolder)) {}

std::filesystem::path ContentSceneSource::SceneFile(std::string_view name) const {
    if (mSceneFolder.empty()) return ContentPaths::SceneFile(mRoot, name);
    // A name may contain '/', so "a/b" gives <sceneFolder>/a/b.json.
    return mSceneFolder / (std::string(name) + ".json");
}

bool ContentSceneSource::Has(std::string_view name) const {
    if (!ContentPaths::IsSafeRelative(name)) return false;
    // With an error_code the query does not throw; a path that cannot be read counts as no scene.
    std::error_code ec;
    return std::filesystem::is_regular_file(SceneFile(name), ec);
}

Status ContentSceneSource::Populate(Scene& scene, std::string_view name) {
    if (!ContentPaths::IsSafeRelative(name)) {
        std::string message = "No scene named \"";
        message.append(name).append("\" (scene names are plain names separated by '/')");
        return Status::Failure(message);
    }
    return SceneLoader::LoadFile(scene, SceneFile(name), mRoot);
}

}  // namespace bw
