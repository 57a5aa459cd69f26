#pragma once

#include "platform/core/SceneSource.h"

#include <filesystem>

namespace bw {

// Scenes from content files: a scene named N is <root>/scenes/N.json, its templates <root>/templates/<path>.json.
class ContentSceneSource : public SceneSource {
  public:
    // Uses ContentPaths::Root() as it is now.
    ContentSceneSource();
    explicit ContentSceneSource(std::filesystem::path root);
    // Scene files from `sceneFolder` (N is <sceneFolder>/N.json), templates and the rest from `root`.
    ContentSceneSource(std::filesystem::path root, std::filesystem::path sceneFolder);

    const std::filesystem::path& Root() const { return mRoot; }
    bool Has(std::string_view name) const override;
    Status Populate(Scene& scene, std::string_view name) override;

  private:
    std::filesystem::path SceneFile(std::string_view name) const;

    std::filesystem::path mRoot;
    std::filesystem::path mSceneFolder;  // empty: <root>/scenes
};

}  // namespace bw
