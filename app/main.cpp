#include "RunDataFolder.h"
#include "Runner.h"
#include "RunnerOptions.h"

#include "platform/room/RoomService.h"
#include "platform/services/AppPaths.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteStore.h"

#if defined(BW_APP_HAS_DESKTOP)
#include "DesktopApp.h"
#endif

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Opens the run's store in its data folder and makes it the one the game reads and writes.
std::unique_ptr<bw::RunDataFolder> OpenStore(const bw::RunnerOptions& options, bool headless) {
    auto folder = bw::RunDataFolder::Choose(options, headless);
    if (!folder) {
        std::cerr << "brindlewick: " << folder.Error() << "\n";
        return nullptr;
    }
    bw::KeyValueStore::SetCurrent(bw::SqliteStore::Open((*folder)->Path()));
    bw::AppPaths::SetPersistentDataPath((*folder)->Path());
    return std::move(folder.Value());
}

}  // namespace

// The game's entry point: the window unless --headless is given (or no window can be had, which it says in one
// line before running headless).
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto options = bw::RunnerOptions::Parse(args);
    if (!options) {
        std::cerr << "brindlewick: " << options.Error() << "\n" << bw::RunnerOptions::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << bw::RunnerOptions::Help();
        return 0;
    }
    if (!options->roomServer.empty()) bw::RoomService::SetDefaultServer(options->roomServer);
    // Saved progress lives in the data folder for the whole run; quitting makes it durable.
    std::unique_ptr<bw::RunDataFolder> folder;
    std::optional<int> windowed;
    if (!options->headless) {
#if defined(BW_APP_HAS_DESKTOP)
        folder = OpenStore(*options, false);
        if (!folder) return 2;
        windowed = bw::RunDesktop(*options);
#else
        std::cerr << "brindlewick: the desktop window is not part of this build; running headless\n";
#endif
    }
    if (!windowed) {
        // No window (asked for or to be had): a headless run, on a throwaway save unless one was named. The
        // player's save, if it was opened for a window that never came, is closed untouched.
        bw::KeyValueStore::SetCurrent(nullptr);
        folder = OpenStore(*options, true);
        if (!folder) return 2;
    }
    std::string summary;
    int exitCode = 0;
    if (windowed) {
        exitCode = *windowed;
    } else {
        bw::Runner runner(std::move(options.Value()));
        exitCode = runner.Run();
        summary = runner.Summary();
    }
    const bw::Status saved = bw::Prefs().Save();
    if (!saved) std::cerr << "brindlewick: saved progress: " << saved.Error() << "\n";
    bw::KeyValueStore::SetCurrent(nullptr);
    folder.reset();
    // Last on standard error, after every log line, so it is what a person at a terminal reads.
    std::cerr << summary << std::flush;
    return exitCode;
}
