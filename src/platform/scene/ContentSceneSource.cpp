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
        return Status::Failure("\"" + std::string(name) + "\" is not a scene name");
    }
    return SceneLoader::LoadFile(scene, ContentPaths::SceneFile(mRoot, name), mRoot);
}

} // namespace bw
