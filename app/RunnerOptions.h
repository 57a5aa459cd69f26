#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bw {

// What `brindlewick` was asked to do. `brindlewick --help` lists every option with what it does; the parser
// (CLI11, in RunnerOptions.cpp) is the only place the command line is read.
// Without --input a run plays the scene's own script, content/scripts/<scene>.input, when there is one;
// --no-input plays nothing.
// --size and --screenshot are the desktop window's: its size in pixels, and a picture of the run's last frame
// (written after --frames frames at a fixed 60 Hz; the run then ends).
struct RunnerOptions {
    static constexpr int cDefaultFrames = 600;  // ten seconds at 60 Hz

    bool headless = false;
    bool help = false;  // --help: main() prints Help() and exits
    std::string scene;  // empty: "Game" when the content has it, else "EngineDemo"
    int frames = cDefaultFrames;
    bool framesGiven = false;          // --frames or --seconds: a window run stops after them too
    std::string inputFile;             // empty: the scene's own script when it has one
    bool noInput = false;              // --no-input: no script at all
    std::vector<std::string> watch;    // --watch: objects whose position and active flag each frame records
    std::vector<std::string> hideLog;  // --hide-log: log lines starting with these are left out (Log::Hide)
    uint64_t seed = 1;
    std::string report = "-";  // a file path, or "-" for standard output
    std::string dataDir;       // --data-dir: the saved-data folder; empty: see DataFolder (or a throwaway one)
    int width = 1280;          // --size
    int height = 720;
    std::string screenshot;  // empty: none
    std::string writeScene;  // --write-scene FILE: write the loaded scene there in the scene file layout, run nothing
    // --room-server host:port: the room server multiplayer scenes use; empty: BW_ROOM_SERVER, else one started
    // in this process.
    std::string roomServer;
    // --clients N (2 or more): N headless clients of the scene in processes of their own, meeting on a room
    // server this process runs; the report holds each client's view of the room and whether they agree.
    int clients = 0;
    // For the clients of a --clients run (set by it, not by hand): how many players the room should hold before
    // the client reports its view, and the folder where it says so and waits for the others.
    int roomExpect = 0;
    std::string roomBarrier;
    // --round-seconds, --result-seconds: the length of a multiplayer round and of its result screen; 0 keeps
    // the game's (180 and 20).
    int roundSeconds = 0;
    int resultSeconds = 0;

    // Fails with a message naming the bad argument. `args` leaves out the program's name.
    static Result<RunnerOptions> Parse(const std::vector<std::string>& args);
    // The full description of every option, as --help prints it.
    static std::string Help();
    // The short reminder printed after a bad command line.
    static const char* Usage();
};

}  // namespace bw
