#include "platform/scene/ContentSceneSource.h"

#include "platform/scene/ContentPaths.h"
#include "platform/scene/SceneLoader.h"

#include <system_error>

namespace bw {

ContentSceneSource::ContentSceneSource() : mRoot(ContentPaths::Root()) {}

ContentSceneSource::ContentSceneSource(std::filesystem::path root) : mRoot(std::move(root)) {}

bool ContentSceneSource::Has(std::string_view name) const {
    if (!ContentPaths::IsSafeRelative(name)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(ContentPaths::SceneFile(mRoot, name), ec);
}

Status ContentSceneSource::Populate(Scene& scene, std::string_view name) {
    if (!ContentPaths::IsSafeRelative(name)) {
        std::string message = "No scene named \"";
        message.append(name).append("\" (scene names are plain names separated by '/')");
        return Status::Failure(message);
    }
    return SceneLoader::LoadFile(scene, ContentPaths::SceneFile(mRoot, name), mRoot);
}

}  // namespace bw
