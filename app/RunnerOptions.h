#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bw {

// What `brindlewick` was asked to do:
//   brindlewick [--headless] [--scene NAME] [--frames N | --seconds S] [--input FILE] [--seed N]
//               [--report FILE|-] [--data-dir DIR]
struct RunnerOptions {
    static constexpr int cDefaultFrames = 600;  // ten seconds at 60 Hz

    bool headless = false;
    bool help = false;
    std::string scene;  // empty: "Game" when the content has it, else "EngineDemo"
    int frames = cDefaultFrames;
    std::string inputFile;  // empty: no scripted input
    uint64_t seed = 1;
    std::string report = "-";  // a file path, or "-" for standard output
    std::string dataDir;       // empty: the default content folder

    // Fails with a message naming the bad argument.
    static Result<RunnerOptions> Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

}  // namespace bw
