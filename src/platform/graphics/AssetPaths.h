#pragma once

#include "platform/core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace bw {

// Where graphics content is found: <content>/meshes, <content>/materials, <content>/textures, <content>/fonts.
// The content folder is the one set in code (tests, tools), else BW_CONTENT_DIR, else the source tree's.
class AssetPaths {
public:
    static std::filesystem::path Root();
    // An empty path goes back to the default.
    static void SetRoot(std::filesystem::path root);

    // <root>/<folder>/<relative>; refuses paths that could leave the content folder (absolute, "..", backslashes).
    static Result<std::filesystem::path> Resolve(std::string_view folder, std::string_view relative);
    static bool IsSafeRelative(std::string_view path);
    static Result<std::string> ReadFile(const std::filesystem::path& file);
};

}  // namespace bw
