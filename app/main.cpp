#include "Runner.h"
#include "RunnerOptions.h"

#include "platform/room/RoomService.h"
#include "platform/services/AppPaths.h"
#include "platform/store/DataFolder.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteStore.h"

#if defined(BW_APP_HAS_DESKTOP)
#include "DesktopApp.h"
#endif

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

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
        std::cout << bw::RunnerOptions::Usage();
        return 0;
    }
    if (!options->writeScene.empty()) return bw::Runner::WriteScene(*options);
    if (!options->roomServer.empty()) bw::RoomService::SetDefaultServer(options->roomServer);
    // Saved progress lives in the data folder for the whole run; quitting makes it durable.
    auto folder = bw::DataFolder::Resolve(argc, argv);
    if (!folder) {
        std::cerr << "brindlewick: " << folder.Error() << "\n";
        return 2;
    }
    bw::KeyValueStore::SetCurrent(bw::SqliteStore::Open(*folder));
    bw::AppPaths::SetPersistentDataPath(*folder);
    std::optional<int> windowed;
    if (!options->headless) {
#if defined(BW_APP_HAS_DESKTOP)
        windowed = bw::RunDesktop(*options);
#else
        std::cerr << "brindlewick: the desktop window is not part of this build; running headless\n";
#endif
    }
    const int exitCode = windowed ? *windowed : bw::Runner(std::move(options.Value())).Run();
    const bw::Status saved = bw::Prefs().Save();
    if (!saved) std::cerr << "brindlewick: saved progress: " << saved.Error() << "\n";
    bw::KeyValueStore::SetCurrent(nullptr);
    return exitCode;
}
