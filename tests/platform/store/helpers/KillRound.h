#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace bw::test {

struct KillRound {
    int reportedFrame = -1;  // the last frame the child reported as committed; -1 when it reported none
    int storedFrame = 0;     // the frame the file holds after the kill
    std::string failure;     // empty when the file kept every promise
};

// Starts the kill child on `folder`, kills it with SIGKILL after `killAfter`, then checks the file: it passes the
// integrity check, opens without being moved aside, and holds one whole frame no older than the last reported one
// (nor older than `previousFrame`, what the file held before this round).
KillRound RunKillRound(const std::string& childProgram, const std::filesystem::path& folder,
                       std::chrono::microseconds killAfter, int previousFrame);

}  // namespace bw::test
