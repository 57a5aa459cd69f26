// The long form of the SIGKILL test: many rounds of a child writing frames and being killed at a random moment,
// each followed by the checks of the bounded test. Usage: bw_store_kill_stress [ROUNDS] [SEED].
#include "KillRound.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::stoi(argv[1]) : 1000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::stoul(argv[2])) : std::random_device{}();
    std::string pattern = (std::filesystem::temp_directory_path() / "bw-store-kill-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::filesystem::path folder = pattern;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicros(500, 150'000);
    std::printf("seed %u, %d rounds in %s\n", seed, rounds, folder.c_str());
    int frame = 0;
    int failures = 0;
    for (int round = 0; round < rounds; ++round) {
        bw::test::KillRound result = bw::test::RunKillRound(BW_STORE_KILL_CHILD, folder,
                                                            std::chrono::microseconds(killAfterMicros(random)), frame);
        if (!result.failure.empty()) {
            std::printf("round %d: %s\n", round, result.failure.c_str());
            ++failures;
            break;
        }
        frame = result.storedFrame;
        if ((round + 1) % 100 == 0) {
            std::printf("%d rounds, frame %d\n", round + 1, frame);
        }
    }
    std::printf("%s: frame %d after the last round\n", failures == 0 ? "all rounds kept their frames" : "FAILED",
                frame);
    if (failures == 0) {
        std::filesystem::remove_all(folder);
    }
    return failures == 0 ? 0 : 1;
}
