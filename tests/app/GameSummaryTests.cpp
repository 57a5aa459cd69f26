/*
 * Checks the text GameSummary makes from a JSON run report: place names, singular and plural
 * counts, and the grouping of scored items by place. Report builds the common input, and each test
 * varies the scene, the balance or the scored list.
 */
#include "GameReport.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// The coins and diamonds arguments feed the balance line. The log is fixed, with one coin entry
// and one diamond entry.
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
    // rfind from position 0 can match only at the very start, so this is a prefix test; "Beach
    // (scene Beach): " would fail it.
    EXPECT_EQ(GameSummary(Report("Beach", 5, 0)).rfind("Beach: ", 0), 0u);
}

TEST(GameSummary, ARunThroughSeveralPlacesSaysWhereEachRecordWasPaid) {
    nlohmann::json alone = Report("Game", 0, 0);
    alone["scored"] = {{{"item", "Sofa"}, {"points", 10}, {"scene", "Game"}},
                       {{"item", "Vase"}, {"points", 5}, {"knocked", true}, {"scene", "Game"}}};
    // With all records from one scene, no place name is expected before the items.
    EXPECT_NE(GameSummary(alone).find("scored: Sofa +10, Vase +5 (knocked)\n"), std::string::npos)
        << GameSummary(alone);

    nlohmann::json loop = Report("Loading", 0, 0);
    loop["scored"] = {{{"item", "Sofa"}, {"points", 10}, {"scene", "Game"}},
                      {{"item", "Bowl"}, {"points", 20}, {"scene", "Game"}},
                      {{"item", "Swing"}, {"points", 5}, {"scene", "Garden1"}},
                      {{"item", "Ball"}, {"points", 1}, {"scene", "TutorialRoom"}}};
    // Records from several scenes are grouped under their place, and TutorialRoom, which has no
    // place name, appears under its scene name.
    EXPECT_NE(GameSummary(loop).find("scored: House: Sofa +10, Bowl +20; Garden: Swing +5; TutorialRoom: Ball +1\n"),
              std::string::npos)
        << GameSummary(loop);
}

}  // namespace
}  // namespace bw
