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
        // Every player is ranked on every list.
        const std::string list = c["results"][0]["list"];
        EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 3) << list;
    }
    EXPECT_EQ(r["clients"][0]["results"][0], r["clients"][1]["results"][0]);
}

}  // namespace
}  // namespace bw::test
