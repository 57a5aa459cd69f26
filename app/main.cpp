#include "Runner.h"
#include "RunnerOptions.h"
#include "SavedProgress.h"

#include "platform/room/RoomService.h"
#include "platform/services/AppPaths.h"
#include "platform/store/DataFolder.h"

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
    if (const bw::Status checked = bw::Runner::CheckOptions(*options); !checked) {
        std::cerr << "brindlewick: " << checked.Error() << "\n";
        return 2;
    }
    if (!options->roomServer.empty()) bw::RoomService::SetDefaultServer(options->roomServer);
    // Saved progress lives in the data folder for the whole run; quitting makes it durable.
    auto folder = bw::DataFolder::Resolve(argc, argv);
    if (!folder) {
        std::cerr << "brindlewick: " << folder.Error() << "\n";
        return 2;
    }
    // Held for the whole run: a second game on the same folder plays on a throwaway store and says so.
    bw::SavedProgress progress(*folder);
    if (!progress.Notice().empty()) std::cerr << "brindlewick: " << progress.Notice() << "\n";
    bw::AppPaths::SetPersistentDataPath(*folder);
    std::optional<int> windowed;
    if (!options->headless) {
#if defined(BW_APP_HAS_DESKTOP)
        windowed = bw::RunDesktop(*options);
#else
        std::cerr << "brindlewick: the desktop window is not part of this build; running headless\n";
#endif
    }
    int exitCode = windowed ? *windowed : bw::Runner(std::move(options.Value())).Run();
    // Progress that could not be kept is a failed run, whatever else went right.
    if (const bw::Status saved = progress.Finish(); !saved) {
        std::cerr << "brindlewick: " << saved.Error() << "\n";
        if (exitCode == 0) exitCode = bw::SavedProgress::cNotSavedExit;
    }
    return exitCode;
}
