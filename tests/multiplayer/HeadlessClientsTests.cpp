#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

namespace bw::test {
namespace {

// Short rounds, so that the run sees a round end, its result screen and the restart.
TEST(HeadlessClients, ThreeClientsMeetInOneRoomPlayRoundsAndAgreeOnWhatTheySee) {
    TempDir dir;
    const std::string report = (dir.Path() / "clients.json").string();
    const std::string command = std::string(BW_GAME_BINARY) +
                                " --headless --scene GardenMultiplayer2 --clients 3 --seconds 5 --round-seconds 2"
                                " --result-seconds 1 --report " +
                                report + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream file(report);
    nlohmann::json r = nlohmann::json::parse(file);
    ASSERT_EQ(r["clients"].size(), 3u);
    EXPECT_TRUE(r["agree"].get<bool>()) << r.value("disagreement", "");
    for (const auto& c : r["clients"]) {
        EXPECT_EQ(c["exit"], 0);
        EXPECT_EQ(c["room"], r["clients"][0]["room"]);
        EXPECT_EQ(c["players"].size(), 3u);
        EXPECT_EQ(c["pets"].size(), 3u);
        EXPECT_EQ(c["master"], r["clients"][0]["master"]);
        EXPECT_FALSE(c["log"].empty());
        ASSERT_GE(c["results"].size(), 1u);
        // Every player is ranked on the last list (an earlier one may miss a player who joined as it ended).
        const std::string list = c["results"].back()["list"];
        EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 3) << list;
    }
    // The round both clients last showed a result for, with the same ranking.
    const auto& a = r["clients"][0]["results"];
    const auto& b = r["clients"][1]["results"];
    bool compared = false;
    for (auto ia = a.rbegin(); ia != a.rend() && !compared; ++ia)
        for (const auto& rb : b)
            if (rb["round"] == (*ia)["round"]) {
                EXPECT_EQ(rb["list"], (*ia)["list"]);
                compared = true;
                break;
            }
    EXPECT_TRUE(compared) << "the two clients showed no result for the same round";
}

}  // namespace
}  // namespace bw::test
