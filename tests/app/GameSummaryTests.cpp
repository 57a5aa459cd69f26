#include "GameReport.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

nlohmann::json Report(const char* scene, int coins, int diamonds) {
    nlohmann::json log = nlohmann::json::array();
    log.push_back({{"level", "info"}, {"text", "Add Coins 25"}});
    log.push_back({{"level", "info"}, {"text", "Add Diamond"}});
    return {{"scene", scene}, {"frames", 1},          {"game_time", 1.0 / 60},  {"pet", "Sammy"}, {"score", 40},
            {"coins", coins}, {"diamonds", diamonds}, {"level_progress", 0.25}, {"log", log}};
}

TEST(GameSummary, NamesThePlaceBesideItsSceneAndCountsInWords) {
    const std::string house = GameSummary(Report("Game", 1, 1));
    for (const char* part : {"House (scene Game): 1 frame,", "picked up: 1 coin, 1 diamond\n",
                             "balance: 1 coin, 1 diamond\n", "level progress: 25%", "pet: Sammy"}) {
        EXPECT_NE(house.find(part), std::string::npos) << part << " in\n" << house;
    }
    const std::string garden = GameSummary(Report("Garden1", 0, 2));
    EXPECT_NE(garden.find("Garden (scene Garden1)"), std::string::npos) << garden;
    EXPECT_NE(garden.find("balance: 0 coins, 2 diamonds"), std::string::npos) << garden;
    // A scene that is no place keeps its own name, and "Beach" (scene "Beach") is not said twice.
    EXPECT_EQ(GameSummary(Report("EngineDemo", 5, 0)).rfind("EngineDemo: ", 0), 0u);
    EXPECT_EQ(GameSummary(Report("Beach", 5, 0)).rfind("Beach: ", 0), 0u);
}

}  // namespace
}  // namespace bw
