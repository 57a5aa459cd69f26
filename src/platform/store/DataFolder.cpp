#include "platform/store/DataFolder.h"

#include <cstdlib>
#include <string_view>

namespace bw {

namespace {
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}
}  // namespace

Result<std::optional<std::string>> DataFolder::FlagValue(int argc, const char* const* argv) {
    using R = Result<std::optional<std::string>>;
    const std::string_view flag = cFlag;
    std::optional<std::string> value;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == flag) {
            if (i + 1 >= argc) {
                return R::Failure(std::string(cFlag) + " needs a folder after it");
            }
            value = argv[++i];
        } else if (arg.size() > flag.size() && arg.substr(0, flag.size()) == flag && arg[flag.size()] == '=') {
            value = std::string(arg.substr(flag.size() + 1));
        } else {
            continue;
        }
        if (value->empty()) {
            return R::Failure(std::string(cFlag) + " was given an empty folder name");
        }
    }
    return value;
}

Result<std::filesystem::path> DataFolder::Resolve(const std::optional<std::string>& flagValue) {
    if (flagValue && !flagValue->empty()) {
        return std::filesystem::path(*flagValue);
    }
    if (const char* dir = NonEmptyEnv(cEnvironmentVariable)) {
        return std::filesystem::path(dir);
    }
    // The base-directory rules say a relative XDG_DATA_HOME is invalid and is to be ignored.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / cAppFolder;
    }
    if (const char* home = NonEmptyEnv("HOME")) {
        return std::filesystem::path(home) / ".local" / "share" / cAppFolder;
    }
    return Result<std::filesystem::path>::Failure(std::string("no data folder: pass ") + cFlag + " DIR or set " +
                                                  cEnvironmentVariable + ", XDG_DATA_HOME or HOME");
}

Result<std::filesystem::path> DataFolder::Resolve(int argc, const char* const* argv) {
    Result<std::optional<std::string>> flag = FlagValue(argc, argv);
    if (!flag) {
        return Result<std::filesystem::path>::Failure(flag.Error());
    }
    return Resolve(*flag);
}

}  // namespace bw
