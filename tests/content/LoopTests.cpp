#include "PlaceRuns.h"
#include "ReportFields.h"
#include "Runner.h"

#include "level/IAPStoreManager.h"
#include "level/PrefsCodec.h"
#include "level/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteStore.h"
#include "services/AchievementCatalogue.h"
#include "services/LeaderboardServices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace bw {
namespace {

using test::LinesAtLevel;

// What a player has earned and the store keeps: the balances, the tutorial flag, each place's best progress and
// every achievement of the catalogue completed so far.
struct Saved {
    int coins = 0;
    int diamonds = 0;
    bool tutorialSeen = false;
    std::map<std::string, float> progress;
    std::set<std::string> missions;  // stored keys

    static Saved Read() {
        Saved s;
        s.coins = IAPStoreManager::GetNumCoins();
        s.diamonds = IAPStoreManager::GetNumDiamonds();
        s.tutorialSeen = PrefsCodec::GetBool(PrefsKeys::Tutorial);
        for (const char* scene : {"TutorialRoom", "Game", "Garden1"}) {
            s.progress[scene] = Prefs().GetFloat(PrefsKeys::LevelProgress(scene), 0.0f);
        }
        for (const AchievementCatalogue::Achievement& a : AchievementCatalogue::Achievements()) {
            if (PrefsCodec::GetBool(a.key)) s.missions.emplace(a.key);
        }
        return s;
    }
};

// Nothing earned is ever lost: balances (nothing is bought in the loop), progress and missions only grow, and
// the tutorial stays seen.
void ExpectNothingLost(const Saved& before, const Saved& after, const std::string& when) {
    EXPECT_GE(after.coins, before.coins) << when;
    EXPECT_GE(after.diamonds, before.diamonds) << when;
    EXPECT_TRUE(!before.tutorialSeen || after.tutorialSeen) << when;
    for (const auto& [scene, share] : before.progress)
        EXPECT_GE(after.progress.at(scene), share) << scene << ", " << when;
    for (const std::string& name : before.missions) EXPECT_TRUE(after.missions.count(name)) << name << ", " << when;
}

class LoopTest : public test::PlaceSceneTest {};

TEST_F(LoopTest, ANewPlayerGoesFromTheMenuThroughTheTutorialAndBothPlacesAndBackLosingNothing) {
    test::TempDir data;
    KeyValueStore::SetCurrent(SqliteStore::Open(data.Path()));

    RunnerOptions o;
    o.headless = true;
    o.scene = "Loading";
    o.inputFile = (test::SourceDir() / "content/scripts/Loop.input").string();
    o.seed = 5;
    Runner runner(o);
    // The store as each scene goes live: what the scenes before it saved.
    std::vector<std::pair<std::string, Saved>> trail;
    runner.OnSceneEntered(
        [&](const SceneTrail::Entry& entry, Engine&) { trail.emplace_back(entry.scene, Saved::Read()); });
    const Runner::Outcome out = runner.Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    const nlohmann::json& report = out.report;

    std::vector<std::string> scenes;
    for (const auto& entry : report["scenes"]) scenes.push_back(entry["scene"]);
    EXPECT_EQ(scenes,
              (std::vector<std::string>{"Loading", "VavEzoStart", "TutorialRoom", "Loading", "VavEzoStart", "Game",
                                        "Loading", "VavEzoStart", "Garden1", "Loading", "VavEzoStart"}));
    EXPECT_EQ(LinesAtLevel(report, "error"), std::vector<std::string>{});
    EXPECT_EQ(LinesAtLevel(report, "warning"), std::vector<std::string>{});

    const Saved end = Saved::Read();
    for (size_t i = 1; i < trail.size(); ++i) {
        ExpectNothingLost(trail[i - 1].second, trail[i].second,
                          "entering " + trail[i].first + " (scene " + std::to_string(i + 1) + ")");
    }
    ExpectNothingLost(trail.back().second, end, "at the end");

    // What each place added is saved by the time the player is back in the loading scene.
    ASSERT_EQ(trail.size(), 11u);
    EXPECT_TRUE(trail[3].second.tutorialSeen) << "the tutorial marks itself seen";
    EXPECT_GT(trail[3].second.coins, trail[2].second.coins) << "the tutorial's coin";
    EXPECT_GT(trail[6].second.progress["Game"], 0.0f) << "the House's progress";
    EXPECT_GT(trail[9].second.progress["Garden1"], 0.0f) << "the Garden's progress";
    EXPECT_GT(end.coins, trail[5].second.coins) << "coins picked up in the places";
    EXPECT_GT(end.missions.size(), trail[1].second.missions.size()) << "missions completed on the way";

    // The report's records cover every place of the run, each naming where it was paid, in the order visited.
    std::vector<std::string> paidIn;
    for (const auto& item : report["scored"]) {
        const std::string scene = item["scene"];
        if (paidIn.empty() || paidIn.back() != scene) paidIn.push_back(scene);
    }
    EXPECT_EQ(paidIn, (std::vector<std::string>{"TutorialRoom", "Game", "Garden1"})) << report["scored"].dump();
    for (const auto& mission : report["missions"]) {
        EXPECT_TRUE(end.missions.count(LeaderboardServices::KeyOf(mission["name"].get<std::string>())))
            << mission.dump() << " is reported but not stored";
    }

    // A restart of the program: the same data folder opened again holds every value.
    KeyValueStore::SetCurrent(nullptr);
    KeyValueStore::SetCurrent(SqliteStore::Open(data.Path()));
    const Saved reopened = Saved::Read();
    EXPECT_EQ(reopened.coins, end.coins);
    EXPECT_EQ(reopened.diamonds, end.diamonds);
    EXPECT_EQ(reopened.tutorialSeen, end.tutorialSeen);
    EXPECT_EQ(reopened.progress, end.progress);
    EXPECT_EQ(reopened.missions, end.missions);

    // And the next run opens the menu with those balances.
    RunnerOptions again;
    again.headless = true;
    again.scene = "Loading";
    again.noInput = true;
    again.frames = 30;
    again.framesGiven = true;
    const Runner::Outcome second = Runner(again).Execute();
    ASSERT_EQ(second.exitCode, 0) << second.error;
    EXPECT_EQ(second.report["coins"], end.coins);
    EXPECT_EQ(second.report["diamonds"], end.diamonds);
    KeyValueStore::SetCurrent(nullptr);
}

}  // namespace
}  // namespace bw
