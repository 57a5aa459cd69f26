/*
 * Picks the data folder by trying the sources in turn and returning the first usable one. It only
 * builds a path and does not create or check the folder.
 */
#include "platform/store/DataFolder.h"

#include <cstdlib>

namespace bw {

namespace {
// Treats a variable set to an empty string as unset, so the search moves on.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}
}  // namespace

Result<std::filesystem::path> DataFolder::Resolve(const std::optional<std::string>& flagValue) {
    if (flagValue && !flagValue->empty()) {
        return std::filesystem::path(*flagValue);
    }
    if (const char* dir = NonEmptyEnv(cEnvironmentVariable)) {
        return std::filesystem::path(dir);
    }
    // The base-directory rules say a relative XDG_DATA_HOME is invalid and is to be ignored.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        // The two base directories get the app's folder appended, unlike the flag and BW_DATA_DIR,
        // which name the folder itself.
        return std::filesystem::path(xdg) / cAppFolder;
    }
    if (const char* home = NonEmptyEnv("HOME")) {
        return std::filesystem::path(home) / ".local" / "share" / cAppFolder;
    }
    return Result<std::filesystem::path>::Failure(std::string("no data folder: pass ") + cFlag + " DIR or set " +
                                                  cEnvironmentVariable + ", XDG_DATA_HOME or HOME");
}

}  // namespace bw
