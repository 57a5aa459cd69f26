/*
 * Turns a content folder name and a relative path into a file path, and reads whole files. Resolve
 * checks the relative path first and then joins it to Root, which is worked out afresh on each
 * call, so SetRoot affects the next lookup but not paths already handed out.
 */
#include "platform/graphics/AssetPaths.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef BW_DEFAULT_CONTENT_DIR
#define BW_DEFAULT_CONTENT_DIR "content"
#endif

namespace bw {

namespace {
std::filesystem::path& Override() {
    static std::filesystem::path root;
    return root;
}
}  // namespace

std::filesystem::path AssetPaths::Root() {
    if (!Override().empty()) return Override();
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("BW_CONTENT_DIR"); env && *env) return env;
    return BW_DEFAULT_CONTENT_DIR;
}

void AssetPaths::SetRoot(std::filesystem::path root) { Override() = std::move(root); }

bool AssetPaths::IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    // The `<=` gives a trailing slash its own empty part: "a/" runs once more with start at 2 and
    // is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == ':') return false;
        }
        start = end + 1;
    }
    return true;
}

Result<std::filesystem::path> AssetPaths::Resolve(std::string_view folder, std::string_view relative) {
    if (!IsSafeRelative(relative)) {
        return Result<std::filesystem::path>::Failure("'" + std::string(relative) +
                                                      "' is not a plain path inside the content folder");
    }
    return Root() / std::string(folder) / std::string(relative);
}

Result<std::string> AssetPaths::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Result<std::string>::Failure(file.string() + ": no such file");
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not the bad bit on `in`, so it succeeds with an
    // empty string.
    if (in.bad()) return Result<std::string>::Failure(file.string() + ": could not be read");
    return text.str();
}

}  // namespace bw
