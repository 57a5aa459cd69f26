#include "Runner.h"
#include "RunnerOptions.h"

#include "platform/store/DataFolder.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteStore.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

// The game's entry point. This build has no desktop window yet, so every run is the headless run; asked for a
// window, it says so and runs headless.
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
    if (!options->headless) {
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const bool display = (x11 && *x11) || (wayland && *wayland);
        std::cerr << (display ? "brindlewick: the desktop window is not available in this build; running headless\n"
                              : "brindlewick: no display; running headless\n");
    }
    // Saved progress lives in the data folder for the whole run; quitting makes it durable.
    auto folder = bw::DataFolder::Resolve(argc, argv);
    if (!folder) {
        std::cerr << "brindlewick: " << folder.Error() << "\n";
        return 2;
    }
    bw::KeyValueStore::SetCurrent(bw::SqliteStore::Open(*folder));
    const int exitCode = bw::Runner(std::move(options.Value())).Run();
    const bw::Status saved = bw::Prefs().Save();
    if (!saved) std::cerr << "brindlewick: saved progress: " << saved.Error() << "\n";
    bw::KeyValueStore::SetCurrent(nullptr);
    return exitCode;
}
