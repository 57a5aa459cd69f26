/*
 * Finds the content folder, then builds, checks and reads paths below it. Root() is worked out
 * again at each call, so a new override counts from the next lookup. Only ResolveIn() checks its
 * relative path; the other builders join what they are given, so a name from data needs
 * IsSafeRelative() first.
 */
#include "platform/scene/ContentPaths.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#ifndef BW_DEFAULT_CONTENT_DIR
// Relative, so without a build setting the folder is looked for below the working folder.
#define BW_DEFAULT_CONTENT_DIR "content"
#endif

namespace bw {

namespace {
std::filesystem::path& Override() {
    // Made on first use, so SetRoot() works even during static initialisation.
    static std::filesystem::path root;
    return root;
}
}  // namespace

std::filesystem::path ContentPaths::Root() {
    if (!Override().empty()) return Override();
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("BW_CONTENT_DIR"); env && *env) return std::filesystem::path(env);
    return std::filesystem::path(BW_DEFAULT_CONTENT_DIR);
}

void ContentPaths::SetRoot(std::filesystem::path root) { Override() = std::move(root); }

std::filesystem::path ContentPaths::Resolve(std::string_view relative) { return Resolve(Root(), relative); }

std::filesystem::path ContentPaths::Resolve(const std::filesystem::path& root, std::string_view relative) {
    return root / std::filesystem::path(relative);
}

std::filesystem::path ContentPaths::SceneFile(const std::filesystem::path& root, std::string_view name) {
    std::string file = std::string(name) + ".json";
    return root / "scenes" / file;
}

std::filesystem::path ContentPaths::TemplateFile(const std::filesystem::path& root, std::string_view path) {
    // Appended as text, because replacing the extension would turn "door.v2" into "door.json".
    std::string file = std::string(path) + ".json";
    return root / "templates" / std::filesystem::path(file);
}

bool ContentPaths::IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    // The <= lets a trailing slash show up as an empty part: "maps/" gives "maps", then "" at
    // position 5, and is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char ch : part) {
            // Backslash and colon are refused on every platform, so the same content paths are
            // valid everywhere.
            if (static_cast<unsigned char>(ch) < 0x20 || ch == '\\' || ch == ':' || ch == 0x7f) return false;
        }
        start = end + 1;
    }
    return true;
}

Result<std::filesystem::path> ContentPaths::ResolveIn(std::string_view folder, std::string_view relative) {
    if (!IsSafeRelative(relative)) {
        std::string error = "'";  // built by appending: gcc 12 warns (-Wrestrict) at "'" + std::string
        error.append(relative).append("' is not a plain path inside the content folder");
        return Result<std::filesystem::path>::Failure(std::move(error));
    }
    return Root() / std::string(folder) / std::string(relative);
}

Result<std::string> ContentPaths::ReadFile(const std::filesystem::path& file) {
    // Binary mode keeps line endings as they are in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) return Result<std::string>::Failure(file.generic_string() + ": no such file");
    std::ostringstream text;
    // An empty file sets the fail state of `text`, not of `in`, and so gives an empty string, not
    // an error.
    text << in.rdbuf();
    if (in.bad()) return Result<std::string>::Failure(file.generic_string() + ": could not be read");
    return text.str();
}

std::string ContentPaths::Label(const std::filesystem::path& file) {
    std::error_code ec;
    // With the error code, a missing working folder leads to the full path below instead of an
    // exception.
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (!ec && file.is_absolute()) {
        // Compares the path text only. From /work, /work/content/a.json becomes content/a.json,
        // while /other/a.json would start with ".." and keeps its full path.
        const std::filesystem::path rel = file.lexically_relative(cwd);
        if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    }
    return file.generic_string();
}

}  // namespace bw
