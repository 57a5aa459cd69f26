#pragma once

#include "platform/core/Result.h"

#include <filesystem>
#include <optional>
#include <string>

namespace bw {

// Where the game keeps what outlives a run (saved progress, analytics). In order of precedence:
// the folder given on the command line (`--data-dir DIR`, read by the app's parser), the environment variable
// BW_DATA_DIR, $XDG_DATA_HOME/brindlewick when XDG_DATA_HOME is an absolute path, and ~/.local/share/brindlewick.
class DataFolder {
  public:
    static constexpr const char* cFlag = "--data-dir";
    static constexpr const char* cEnvironmentVariable = "BW_DATA_DIR";
    static constexpr const char* cAppFolder = "brindlewick";

    // The folder for this run, given the command line's folder (if any) and the environment.
    static Result<std::filesystem::path> Resolve(const std::optional<std::string>& flagValue);
};

}  // namespace bw
