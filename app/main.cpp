#include "RunDataFolder.h"
#include "Runner.h"
#include "RunnerOptions.h"
#include "SavedProgress.h"

#include "multiplayer/MultiplayerTimer.h"
#include "platform/room/RoomService.h"
#include "platform/services/AppPaths.h"
#include "platform/store/KeyValueStore.h"

#if defined(BW_APP_HAS_DESKTOP)
#include "DesktopApp.h"
#endif

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The run's data folder and its saved progress, held together for the run.
struct RunStore {
    std::unique_ptr<bw::RunDataFolder> folder;
    std::unique_ptr<bw::SavedProgress> progress;
    // The store quits (and lets go of the folder) before a throwaway folder is removed.
    void Close() {
        progress.reset();
        folder.reset();
    }
};

// Opens the run's store in its data folder and makes it the one the game reads and writes. The folder is held
// for the whole run: a second game on the same folder plays on a throwaway store and says so.
bool OpenStore(const bw::RunnerOptions& options, bool headless, RunStore& store) {
    auto folder = bw::RunDataFolder::Choose(options, headless);
    if (!folder) {
        std::cerr << "brindlewick: " << folder.Error() << "\n";
        return false;
    }
    store.folder = std::move(folder.Value());
    store.progress = std::make_unique<bw::SavedProgress>(store.folder->Path());
    if (!store.progress->Notice().empty()) std::cerr << "brindlewick: " << store.progress->Notice() << "\n";
    bw::AppPaths::SetPersistentDataPath(store.folder->Path());
    return true;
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
    if (const bw::Status checked = bw::Runner::CheckOptions(*options); !checked) {
        std::cerr << "brindlewick: " << checked.Error() << "\n";
        return 2;
    }
    if (!options->writeScene.empty()) return bw::Runner::WriteScene(*options);
    if (!options->roomServer.empty()) bw::RoomService::SetDefaultServer(options->roomServer);
    bw::MultiplayerTimer::Configure(options->roundSeconds, options->resultSeconds);
    // Saved progress lives in the data folder for the whole run; quitting makes it durable.
    RunStore store;
    std::optional<int> windowed;
    if (!options->headless) {
#if defined(BW_APP_HAS_DESKTOP)
        if (!OpenStore(*options, false, store)) return 2;
        windowed = bw::RunDesktop(*options);
#else
        std::cerr << "brindlewick: the desktop window is not part of this build; running headless\n";
#endif
    }
    if (!windowed) {
        // No window (asked for or to be had): a headless run, on a throwaway save unless one was named. The
        // player's save, if it was opened for a window that never came, is closed untouched.
        store.Close();
        if (!OpenStore(*options, true, store)) return 2;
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
    // Progress that could not be kept is a failed run, whatever else went right.
    if (const bw::Status saved = store.progress->Finish(); !saved) {
        std::cerr << "brindlewick: " << saved.Error() << "\n";
        if (exitCode == 0) exitCode = bw::SavedProgress::cNotSavedExit;
    }
    store.Close();
    // Last on standard error, after every log line, so it is what a person at a terminal reads.
    std::cerr << summary << std::flush;
    return exitCode;
}
