#include "KillRound.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <random>

namespace bw {
namespace {

// The full version of this runs in bench/store (bw_store_kill_stress) with many more rounds.
TEST(SqliteStoreKill, AProcessKilledAtRandomMomentsKeepsEveryFrameItReportedCommitted) {
    test::TempDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicros(1'000, 60'000);
    int frame = 0;
    int roundsThatWrote = 0;
    for (int round = 0; round < 24; ++round) {
        test::KillRound result = test::RunKillRound(BW_STORE_KILL_CHILD, dir.Path(),
                                                    std::chrono::microseconds(killAfterMicros(random)), frame);
        ASSERT_EQ(result.failure, "") << "round " << round;
        roundsThatWrote += result.storedFrame > frame ? 1 : 0;
        frame = result.storedFrame;
    }
    // Most rounds must get past opening the store, or the test proves nothing about kills during writes.
    EXPECT_GT(roundsThatWrote, 12);
}

}  // namespace
}  // namespace bw
