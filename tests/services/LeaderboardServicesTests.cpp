/*
 * Tests the achievement and leaderboard front against a temporary store and a real engine scene. A
 * call to HandleAchievement can touch three records: a flag in the store that outlives the run,
 * the CompletedAchivements list of the current front, and a per-name count shared by the fronts of
 * one run. The tests tell these apart by emptying the list, changing scene or starting a second
 * run on the same files. What the level would be told is captured through the static
 * ReportListener, which Front replaces and later puts back.
 */
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "services/AchievementCatalogue.h"
#include "services/LeaderboardServices.h"
#include "services/ServicesModule.h"
#include "support/SceneTestContext.h"
#include "support/StoreSwap.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bw {
namespace {

using Strings = std::vector<std::string>;

EngineOptions Registered() {
    // Called while the context's constructor argument is being built, so the module is registered
    // before the engine exists.
    RegisterServicesModule();
    return {};
}

// A fresh run with one front in its scene and a listener that records what the level would be told.
struct Front {
    explicit Front(std::unique_ptr<KeyValueStore> initial = std::make_unique<MemoryStore>())
        : store(std::move(initial)), context(Registered()) {
        previousListener = LeaderboardServices::ReportListener;
        // The listener is static and captures this Front, so it must not outlive it. It is set
        // before the component is created and so also catches reports made during start-up.
        LeaderboardServices::ReportListener = [this](const std::string& name) { reported.push_back(name); };
        services = &context.Create("Services").AddComponent<LeaderboardServices>();
        context.Step();
    }
    // Runs before any member is destroyed, so nothing during teardown can report into a dying
    // Front.
    ~Front() { LeaderboardServices::ReportListener = previousListener; }
    // A new scene with its own front, as after a scene change within the run.
    void NextScene() {
        // The counter gives every scene a new name, "Next1" then "Next2"; the load below uses the
        // number just assigned.
        context.GetEngine().RegisterSceneBuilder("Next" + std::to_string(++scenes), [](Scene& scene) {
            scene.CreateObject("Services").AddComponent<LeaderboardServices>();
            return Status{};
        });
        context.GetEngine().LoadScene("Next" + std::to_string(scenes));
        // The change is not taken as done when LoadScene returns; the engine is stepped before the
        // new front is looked up.
        context.Step(2);
        // The old pointer belonged to the scene that ended and must be replaced before a test uses
        // it again.
        services = LeaderboardServices::Instance.Get();
        // A fatal check here leaves only NextScene; the calling test carries on.
        ASSERT_NE(services, nullptr);
    }
    // The key must exist and hold 1, so a stored 0 does not count as completed.
    bool Stored(const std::string& key) const { return Prefs().HasKey(key) && Prefs().GetInt(key) == 1; }

    // Declared before the context, so the replacement store is in place when the first scene reads
    // it and is still there while the context is torn down.
    test::StoreSwap store;
    test::SceneTestContext context;
    std::function<void(const std::string&)> previousListener;
    LeaderboardServices* services = nullptr;
    Strings reported;
    int scenes = 0;
};

TEST(AchievementCatalogue, Holds132AchievementsAndTenLeaderboardsInCatalogueOrder) {
    Front f;
    LeaderboardServices& s = *f.services;
    ASSERT_EQ(s.AchievementsMap.Size(), 132u);
    EXPECT_EQ(s.AchievementsNameMap.Size(), 132u);
    ASSERT_EQ(s.LeaderboardMap.Size(), 10u);
    EXPECT_EQ(s.AchievementsMap.Entries().front().first, "quillmoor_achievementAnnoyBoy");
    // This key is spelled unlike its neighbours. Completions are stored under these keys, so
    // correcting it would cut off records already saved.
    EXPECT_EQ(s.AchievementsMap.Entries()[62].first, "quillmoor_achivementTeaTime");
    EXPECT_EQ(s.AchievementsMap.Entries().back().first, "quillmoor_achievementTrollyRide");
    EXPECT_EQ(s.LeaderboardMap.Entries().front().first, "quillmoor_leaderboardHouse");
    EXPECT_EQ(s.LeaderboardMap.Entries()[6].first, "quillmoor_leaderboardGarden_time_trial");
    EXPECT_EQ(s.LeaderboardMap.Entries().back().first, "quillmoor_leaderboardPlayground_time_trial");

    // Display names follow the achievements, one per id, in the same order.
    const struct {
        const char* key;
        const char* name;
    } names[] = {{"quillmoor_achievementAnnoyDad", "Hole in One!"},
                 {"quillmoor_achievementKnockOver10Cabbages", "of Cabbages and Kings"},
                 {"quillmoor_achievementWhatsNew", "What's New ? "},
                 {"quillmoor_achievementCollectedAnimal16", "Whale Friend"},
                 {"quillmoor_achievementFlour", "Foam Party!"},
                 {"quillmoor_achievementTrollyRide", "Trolly Ride"}};
    // Names are compared exactly, including the stray spaces in "What's New ? ".
    for (const auto& n : names) {
        const std::string* name = s.DisplayName(n.key);
        ASSERT_NE(name, nullptr) << n.key;
        EXPECT_EQ(*name, n.name) << n.key;
    }
    // The value in the first map is the key in the second, so a display name is found in two
    // steps. Comparing entry by entry shows that neither table has slipped against the other.
    for (size_t i = 0; i < s.AchievementsMap.Size(); ++i) {
        EXPECT_EQ(s.AchievementsNameMap.Entries()[i].first, s.AchievementsMap.Entries()[i].second) << i;
    }
    // The number becomes the end of the achievement name: tiger is 15 and yields
    // achievementCollectedAnimal15.
    EXPECT_EQ(s.AnimalAchivementNumber.size(), 18u);
    EXPECT_EQ(s.AnimalAchivementNumber.at("cat"), 1);
    EXPECT_EQ(s.AnimalAchivementNumber.at("wolf"), 18);
}

TEST(AchievementCatalogue, StartsWithTheCompletionsStoredInEarlierRunsInCatalogueOrder) {
    auto store = std::make_unique<MemoryStore>();
    // Written in the reverse of the expected order, so the result cannot simply follow the order
    // of writing.
    store->SetInt("quillmoor_achievementTrollyRide", 1);
    store->SetInt("quillmoor_achievementAnnoyGirl", 1);
    // Present but 0, so it must be left out of the list.
    store->SetInt("quillmoor_achievementTakeANap", 0);
    Front f(std::move(store));
    EXPECT_EQ(f.services->CompletedAchivements,
              (Strings{"quillmoor_achievementAnnoyGirl", "quillmoor_achievementTrollyRide"}));
    // Completions loaded from the store fill the list without being reported again.
    EXPECT_TRUE(f.reported.empty());
}

TEST(HandleAchievement, StoresTheFlagAndReportsOnceUntilTheListIsEmptied) {
    Front f;
    f.services->HandleAchievement("achievementAnnoyBoy");
    // The first call put the key in the list, which keeps this one from reporting.
    f.services->HandleAchievement("achievementAnnoyBoy");
    EXPECT_TRUE(f.Stored("quillmoor_achievementAnnoyBoy"));
    EXPECT_EQ(f.reported, Strings{"achievementAnnoyBoy"});
    // The list and the store use the prefixed key, while the listener gets the bare name.
    EXPECT_EQ(f.services->CompletedAchivements, Strings{"quillmoor_achievementAnnoyBoy"});

    // A name outside the catalogue is stored and reported like any other.
    f.services->HandleAchievement("achievementGoOutside");
    EXPECT_TRUE(f.Stored("quillmoor_achievementGoOutside"));
    EXPECT_EQ(f.reported.back(), "achievementGoOutside");

    // The level empties the list at each visit; the stored flag keeps the record and a new completion reports again.
    f.services->CompletedAchivements.clear();
    // True although the list is empty, so the answer comes from the stored flag.
    EXPECT_TRUE(f.services->IsCompleted("quillmoor_achievementAnnoyBoy"));
    f.services->HandleAchievement("achievementAnnoyBoy");
    // AnnoyBoy, GoOutside, then AnnoyBoy again after the list was emptied.
    EXPECT_EQ(f.reported.size(), 3u);
}

TEST(HandleAchievement, ACountedMissionReportsOnlyOnItsTenthCallButIsStoredFromTheFirst) {
    Front f;
    for (int i = 0; i < 9; ++i) f.services->HandleAchievement("achievementKnockOver10Pumpkins");
    EXPECT_TRUE(f.reported.empty());
    EXPECT_TRUE(f.Stored("quillmoor_achievementKnockOver10Pumpkins"));
    // Another counted name keeps its own count.
    f.services->HandleAchievement("achievementKnockOver10Cabbages");
    f.services->HandleAchievement("achievementKnockOver10Pumpkins");
    EXPECT_EQ(f.reported, Strings{"achievementKnockOver10Pumpkins"});
    // Emptied so that the silence of the eleventh call comes from the count and not from the list.
    f.services->CompletedAchivements.clear();
    f.services->HandleAchievement("achievementKnockOver10Pumpkins");
    EXPECT_EQ(f.reported.size(), 1u) << "the eleventh knock reports nothing";
    EXPECT_EQ(LeaderboardServices::AchivementCount.at("achievementKnockOver10Cabbages"), 1);
}

TEST(HandleAchievement, CountsOfCountedMissionsCarryAcrossScenesButNotAcrossRuns) {
    test::TempDir folder("bw-leaderboard");
    {
        // The block ends this run, closing its store and restoring the listener before the second
        // run opens the same folder.
        Front f(SqliteStore::Open(folder.Path()));
        for (int i = 0; i < 6; ++i) f.services->HandleAchievement("achievementKnockOver10Cabbages");
        f.NextScene();
        EXPECT_EQ(f.services->CompletedAchivements, Strings{"quillmoor_achievementKnockOver10Cabbages"})
            << "the new scene's front reads the stored flag";
        // The new front loaded the key from the store, and a listed key is not reported, so the
        // list is emptied as a level visit would.
        f.services->CompletedAchivements.clear();
        for (int i = 0; i < 4; ++i) f.services->HandleAchievement("achievementKnockOver10Cabbages");
        EXPECT_EQ(f.reported, Strings{"achievementKnockOver10Cabbages"}) << "6 + 4 knocks in one run";
    }
    // A restart: the stored flag survives in the file, the count starts again.
    Front again(SqliteStore::Open(folder.Path()));
    EXPECT_EQ(again.services->CompletedAchivements, Strings{"quillmoor_achievementKnockOver10Cabbages"});
    // The count is static, yet a new run must start it from nothing. Left at 10, the calls below
    // would be the eleventh onwards and would never report.
    EXPECT_TRUE(LeaderboardServices::AchivementCount.empty());
    again.services->CompletedAchivements.clear();
    for (int i = 0; i < 9; ++i) again.services->HandleAchievement("achievementKnockOver10Cabbages");
    EXPECT_TRUE(again.reported.empty());
    again.services->HandleAchievement("achievementKnockOver10Cabbages");
    EXPECT_EQ(again.reported, Strings{"achievementKnockOver10Cabbages"});
}

TEST(UnlockAnimalHeadAchievement, CollectsKnownAnimalsInAnyCaseAndIgnoresUnknownOnes) {
    const struct {
        const char* objectName;
        const char* achievement;  // empty: nothing is recorded
        // Must be stored for a known animal and must be absent for an unknown one.
        const char* animalKey;
    } cases[] = {{"Tiger", "achievementCollectedAnimal15", "animal_unlocked_tiger"},
                 {"dog", "achievementCollectedAnimal3", "animal_unlocked_dog"},
                 {"WHALE", "achievementCollectedAnimal16", "animal_unlocked_whale"},
                 {"Dragon", "", "animal_unlocked_dragon"},
                 {"", "", "animal_unlocked_"}};
    for (const auto& c : cases) {
        // A new front and store for each case, so no flag or report carries over.
        Front f;
        f.services->UnlockAnimalHeadAchievement(c.objectName);
        if (*c.achievement) {
            EXPECT_EQ(f.reported, Strings{c.achievement}) << c.objectName;
            EXPECT_TRUE(f.Stored(std::string("quillmoor_") + c.achievement)) << c.objectName;
            EXPECT_TRUE(f.Stored(c.animalKey)) << c.objectName;
            const std::string asWritten = std::string("animal_unlocked_") + c.objectName;
            // For "dog" both spellings are the same key, which has just been found stored, so the
            // absence check applies only where the case differs.
            if (asWritten != c.animalKey) {
                EXPECT_FALSE(Prefs().HasKey(asWritten)) << "stored in lower case only";
            }
        } else {
            EXPECT_TRUE(f.reported.empty()) << c.objectName;
            EXPECT_TRUE(f.services->CompletedAchivements.empty()) << c.objectName;
            EXPECT_FALSE(Prefs().HasKey(c.animalKey)) << c.objectName;
        }
    }
}

TEST(LeaderboardServices, InstanceReadsNullOnceItsSceneHasEnded) {
    Front f;
    EXPECT_EQ(LeaderboardServices::Instance.Get(), f.services);
    // A scene without a front, so nothing can take over Instance. The services pointer in Front is
    // not renewed here and must not be used after the load.
    f.context.GetEngine().RegisterSceneBuilder("Bare", [](Scene&) { return Status{}; });
    f.context.GetEngine().LoadScene("Bare");
    f.context.Step(2);
    EXPECT_EQ(LeaderboardServices::Instance.Get(), nullptr);
}

}  // namespace
}  // namespace bw
