#pragma once

#include "platform/core/Result.h"

#include <filesystem>
#include <optional>
#include <string>

namespace bw {

// Where the game keeps what outlives a run (saved progress, analytics). In order of precedence:
// the command-line flag `--data-dir DIR` (or `--data-dir=DIR`), the environment variable BW_DATA_DIR,
// $XDG_DATA_HOME/brindlewick when XDG_DATA_HOME is an absolute path, and ~/.local/share/brindlewick.
class DataFolder {
public:
    static constexpr const char* cFlag = "--data-dir";
    static constexpr const char* cEnvironmentVariable = "BW_DATA_DIR";
    static constexpr const char* cAppFolder = "brindlewick";

    // The value given with the flag, if any. Fails when the flag is the last argument or its value is empty.
    static Result<std::optional<std::string>> FlagValue(int argc, const char* const* argv);
    // The folder for this run, given the flag's value (if any) and the environment.
    static Result<std::filesystem::path> Resolve(const std::optional<std::string>& flagValue);
    static Result<std::filesystem::path> Resolve(int argc, const char* const* argv);
};

}  // namespace bw
