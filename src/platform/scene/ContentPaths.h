#pragma once

#include "platform/core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace bw {

// Where the game's content lives: the folder named by BW_CONTENT_DIR in the environment, else the content folder
// of the source tree the game was built from. Scenes, templates, sounds and textures are found below it.
class ContentPaths {
  public:
    // The content folder: an override set in code, else BW_CONTENT_DIR, else the built-in default.
    static std::filesystem::path Root();
    // Replaces the root for this process (tests, benchmarks, tools); an empty path goes back to the default.
    static void SetRoot(std::filesystem::path root);

    // <root>/<relative>, for any resource given by a path relative to the content folder.
    static std::filesystem::path Resolve(std::string_view relative);
    static std::filesystem::path Resolve(const std::filesystem::path& root, std::string_view relative);
    // <root>/scenes/<name>.json
    static std::filesystem::path SceneFile(const std::filesystem::path& root, std::string_view name);
    // <root>/templates/<path>.json
    static std::filesystem::path TemplateFile(const std::filesystem::path& root, std::string_view path);

    // <root>/<folder>/<relative> for a path read from data; refused when it could leave the content folder.
    static Result<std::filesystem::path> ResolveIn(std::string_view folder, std::string_view relative);
    // The whole file, or an error naming it.
    static Result<std::string> ReadFile(const std::filesystem::path& file);

    // True for a relative path of plain names: no empty, "." or ".." parts, no control characters, no
    // backslashes or drive colons. Content paths from data are checked with this so they cannot leave the content
    // folder.
    static bool IsSafeRelative(std::string_view path);

    // How a content file is named in messages: relative to the working folder when it is below it.
    static std::string Label(const std::filesystem::path& file);
};

}  // namespace bw
