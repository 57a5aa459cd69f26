/*
 * Decides which folder holds a run's saves and, when that folder is a throwaway one, deletes it in
 * the destructor. The object must therefore live as long as anything uses the path.
 */
#include "RunDataFolder.h"

#include "platform/store/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>

namespace bw {

Result<std::unique_ptr<RunDataFolder>> RunDataFolder::Choose(const RunnerOptions& options, bool headless) {
    using R = Result<std::unique_ptr<RunDataFolder>>;
    const char* env = std::getenv(DataFolder::cEnvironmentVariable);
    // An environment variable that is set but empty counts as not set.
    const bool named = !options.dataDir.empty() || (env != nullptr && env[0] != '\0');
    if (headless && !named) return Throwaway();
    std::optional<std::string> flag;
    if (!options.dataDir.empty()) flag = options.dataDir;
    Result<std::filesystem::path> folder = DataFolder::Resolve(flag);
    if (!folder) return R::Failure(folder.Error());
    return std::unique_ptr<RunDataFolder>(new RunDataFolder(*folder, false));
}

Result<std::unique_ptr<RunDataFolder>> RunDataFolder::Throwaway() {
    using R = Result<std::unique_ptr<RunDataFolder>>;
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    // mkdtemp replaces the six X's in place, so the string must be writable and afterwards holds
    // the real path.
    std::string pattern = (base / "brindlewick-run.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return R::Failure("cannot make a throwaway data folder in " + base.string() + ": " + std::strerror(errno));
    }
    return std::unique_ptr<RunDataFolder>(new RunDataFolder(pattern, true));
}

RunDataFolder::~RunDataFolder() {
    if (!mThrowaway) return;
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
}

}  // namespace bw
