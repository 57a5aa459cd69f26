/*
 * Checks what triggering a mission object does to the diamonds, the completed list, the popup, the
 * panel's rows and the level points. Each test sets up its own place, triggers an
 * AchievementHandler or calls the service or Game directly, then reads the outcome from Game, the
 * HUD, the prefs and the log. Timing matters: stored completions fill the completed list when a
 * visit starts, and it is emptied two seconds in, so tests that need it empty simulate 2.5 seconds
 * first. Prefs keys and the service's own list use the prefix quillmoor_, while Game's list holds
 * bare names.
 */
#include "LevelScene.h"

#include "level/AchievementHandler.h"
#include "level/IAPStoreManager.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LeaderboardServices.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace bw {
namespace {

using test::LevelScene;
using test::PlaceSetup;
using Strings = std::vector<std::string>;

// Each pair is an achievement name and a group. Turning missionUi on brings in
// LeaderboardServices, without which no completion is recorded.
PlaceSetup Missions(std::vector<std::pair<std::string, std::string>> missions) {
    PlaceSetup setup;
    setup.missions = std::move(missions);
    setup.missionUi = true;
    return setup;
}

// The index is the position in the list given to Missions, from 0. It must be in range, since the
// component is dereferenced unchecked.
AchievementHandler& Handler(LevelScene& place, int index) {
    return *place.Find("MissionObject" + std::to_string(index)).GetComponent<AchievementHandler>();
}

// The panel's rows as "title" or "title+tick", in order, leaving out rows already destroyed.
Strings Rows(LevelScene& place) {
    Strings rows;
    for (Transform* child : place.Find("MissionScrollContent").GetTransform().Children()) {
        SceneObject& row = child->Object();
        // A destroyed row can still be listed among the children, so without this skip a refilled
        // panel could show old rows beside the new ones.
        if (row.IsDestroyed()) continue;
        std::string text = row.GetComponentInChildren<Text>()->GetText();
        // The first Image found in a row is taken as its tick, and only its enabled state counts.
        if (row.GetComponentInChildren<Image>()->Enabled()) text += "+tick";
        rows.push_back(text);
    }
    return rows;
}

// Only the lines this Part's rules write, in order.
Strings MissionLines(LevelScene& place) {
    Strings lines;
    for (const LogLine& line : place.context.Logs().Lines()) {
        const std::string& t = line.text;
        // rfind with position 0 is a prefix test. The bare prefix "achievement" lets through a
        // mission's own name, but also a warning that begins with "achievementId", so such a line
        // would show up in the result.
        if (t == "HandleAchivement" || t.rfind("achievement", 0) == 0 || t.rfind("ShowMissionCompletePopup", 0) == 0 ||
            t.rfind("LevelCompleteBar.value", 0) == 0) {
            lines.push_back(t);
        }
    }
    return lines;
}

TEST(MissionObject, PaysADiamondAboveThePetReportsTheMissionAndAddsLevelPointsInThatOrder) {
    LevelScene place;
    Game& game = place.Load(Missions({{"achievementEatCandy", ""}, {"achievementTakeANap", ""}}));
    place.Simulate(2.5f);  // past the visit's clearing of the completed list
    // Loading and the first seconds write log lines too; clearing them leaves only those of the
    // trigger for the exact comparison below.
    place.context.Logs().Clear();
    Handler(place, 0).HandleAchivement();

    // One of two equal missions is done, 10 points out of 20, so the bar reads 0.5.
    EXPECT_EQ(MissionLines(place),
              (Strings{"HandleAchivement", "achievementEatCandy", "ShowMissionCompletePopup achievementEatCandy",
                       "LevelCompleteBar.value 0.5"}));
    EXPECT_EQ(IAPStoreManager::GetNumDiamonds(), 1);
    EXPECT_EQ(place.Find("DiamondsText").GetComponent<Text>()->GetText(), "1");
    EXPECT_EQ(place.audio->Count(AudioEventKind::OneShot, "Coin"), 1u);
    const glm::vec3 pet = game.PetPlayer.Get()->GetTransform().Position();
    EXPECT_EQ(place.Find("DiamondSparkle").GetTransform().Position(), pet + glm::vec3(0, 1, 0));
    EXPECT_EQ(game.CompletedMissionNames, Strings{"achievementEatCandy"});
    EXPECT_EQ(Prefs().GetInt("quillmoor_achievementEatCandy"), 1);

    // The popup names the mission by its display name, then goes.
    SceneObject& popup = place.Find("MissionCompletePopup");
    EXPECT_TRUE(popup.ActiveSelf());
    EXPECT_EQ(popup.GetComponentInChildren<Text>()->GetText(), "Candy");
    // The extra tenth of a second carries the clock past the popup's closing time instead of
    // landing on it.
    place.Simulate(game.MissionPopupSeconds + 0.1f);
    EXPECT_FALSE(popup.ActiveSelf());
}

TEST(MissionObject, AnOrdinaryMissionPaysOneDiamondAndCountsItsPointsOncePerVisit) {
    // Two objects complete the same mission; the second pays nothing but counts its own points. Repeated bumps of
    // one knock-over object add nothing more, so the saved share never passes the whole place.
    LevelScene place;
    Game& game = place.Load(Missions({{"achievementBigBoxBash", ""}, {"achievementBigBoxBash", ""}, {"", ""}}));
    place.Simulate(2.5f);
    // Five knocks on object 0 and one on object 1 give 10 + 10 = 20 points. If each knock scored,
    // the six would make 60, twice the 30 points this place holds.
    for (int i = 0; i < 5; ++i) Handler(place, 0).HandleAchivement();
    Handler(place, 1).HandleAchivement();
    EXPECT_EQ(IAPStoreManager::GetNumDiamonds(), 1);
    EXPECT_EQ(game.Points().Current(), 20);
    EXPECT_LE(game.CurrentProgress(), 1.0f);
    EXPECT_EQ(game.CompletedMissionNames, Strings{"achievementBigBoxBash"});

    // A handler without a name only scores level points.
    place.context.Logs().Clear();
    // The third object brings the points to 30 of 30, so the bar reads 1. With no name there is no
    // mission line and no popup line in the log.
    Handler(place, 2).HandleAchivement();
    EXPECT_EQ(game.Points().Current(), 30);
    EXPECT_EQ(MissionLines(place), (Strings{"HandleAchivement", "LevelCompleteBar.value 1"}));
    EXPECT_EQ(IAPStoreManager::GetNumDiamonds(), 1);
}

TEST(MissionObject, ACountedMissionPaysNoDiamondAndCompletesOnTheTenthKnock) {
    LevelScene place;
    PlaceSetup setup = Missions({{"achievementKnockOver10Cabbages", ""}});
    // Ten extra scoring records make the place larger than its single handler, which goes on to
    // score ten times.
    setup.itemGroups = std::vector<std::string>(10, "");
    Game& game = place.Load(setup);
    place.Simulate(2.5f);
    // Nine knocks stop one short of the target, so the checks that follow catch a mission that
    // completes too early.
    for (int i = 0; i < 9; ++i) Handler(place, 0).HandleAchivement();
    EXPECT_TRUE(game.CompletedMissionNames.empty());
    EXPECT_FALSE(place.Find("MissionCompletePopup").ActiveSelf());
    Handler(place, 0).HandleAchivement();
    EXPECT_EQ(game.CompletedMissionNames, Strings{"achievementKnockOver10Cabbages"});
    EXPECT_EQ(place.Find("MissionCompletePopup").GetComponentInChildren<Text>()->GetText(), "of Cabbages and Kings");
    EXPECT_EQ(IAPStoreManager::GetNumDiamonds(), 0);
    // Ten knocks at 10 points each. An ordinary mission's object would have stayed at 10.
    EXPECT_EQ(game.Points().Current(), 100) << "a counted mission adds its points at every knock";
}

TEST(MissionPanel, ListsOneRowPerMissionWithTicksForThisVisitsCompletions) {
    LevelScene place;
    // Has to be stored before Load, because the completed list takes in stored completions as the
    // visit starts.
    Prefs().SetInt("quillmoor_achievementTakeANap", 1);  // done in an earlier visit
    // Six handlers lead to three rows: the second Candy is a duplicate, the one with only a group
    // has no name, and the unknown name gets a warning instead of a row.
    Game& game = place.Load(Missions({{"achievementEatCandy", ""},
                                      {"achievementTakeANap", ""},
                                      {"", "Kitchen"},
                                      {"achievementEatCandy", ""},
                                      {"achievementNoSuchThing", ""},
                                      {"achievementUseScratchPost", ""}}));
    place.Step();
    game.ShowMissionPanel();
    EXPECT_TRUE(place.Find("MissionPanel").ActiveSelf());
    EXPECT_EQ(Rows(place), (Strings{"Candy", "Nap Nap Time+tick", "Scratch Scratch Scratch!"}))
        << "before the visit's list is emptied it still holds the stored completions";
    EXPECT_TRUE(place.context.Logs().Contains(
        LogLevel::Warning, "quillmoor_achievementNoSuchThing is not in AchievementsMap (on MissionObject4)"));

    place.Simulate(2.5f);
    // Object 3 is the duplicate Candy. Triggering it ticks the single Candy row, so the tick
    // follows the mission's name and not the object.
    Handler(place, 3).HandleAchivement();
    game.ShowMissionPanel();
    place.Step();
    EXPECT_EQ(Rows(place), (Strings{"Candy+tick", "Nap Nap Time", "Scratch Scratch Scratch!"}))
        << "a mission from an earlier visit has no tick until it is done again";
    EXPECT_EQ(Prefs().GetInt("quillmoor_achievementTakeANap"), 1);
    game.HideMissionPanel();
    EXPECT_FALSE(place.Find("MissionPanel").ActiveSelf());
}

TEST(MissionPopup, ANameOutsideTheCatalogueIsRecordedWithAWarningAndNoPopup) {
    LevelScene place;
    Game& game = place.Load(Missions({}));
    place.Simulate(2.5f);
    // The place has no mission objects, so the service is called directly, with the bare name that
    // a handler would use.
    LeaderboardServices::Instance.Get()->HandleAchievement("achievementGoOutside");
    EXPECT_EQ(game.CompletedMissionNames, Strings{"achievementGoOutside"});
    EXPECT_TRUE(place.context.Logs().Contains(LogLevel::Warning, "achievementId  missing from AchievementsNameMap"));
    EXPECT_FALSE(place.Find("MissionCompletePopup").ActiveSelf());
    // Showing the popup for a name already in the list must not add it a second time.
    game.ShowMissionCompletePopup("achievementGoOutside");
    EXPECT_EQ(game.CompletedMissionNames.size(), 1u);
}

// Without the service nothing remembers that the mission was done, so two triggers pay two
// diamonds. The level points don't depend on it: the same object still scores its 10 only once.
TEST(MissionObject, WithoutTheAchievementFrontEveryTriggerPaysADiamondAndNothingIsRecorded) {
    LevelScene place;
    PlaceSetup setup;
    setup.missions = {{"achievementEatCandy", ""}};
    Game& game = place.Load(setup);
    place.Step();
    Handler(place, 0).HandleAchivement();
    Handler(place, 0).HandleAchivement();
    EXPECT_EQ(IAPStoreManager::GetNumDiamonds(), 2);
    EXPECT_TRUE(game.CompletedMissionNames.empty());
    EXPECT_EQ(game.Points().Current(), 10);
}

// Load is not called, so no Game exists. The service and the handler are created by hand, and Step
// runs their start steps before the trigger.
TEST(MissionObject, WithoutALevelControllerTheMissionIsReportedAndNothingIsPaid) {
    LevelScene place;
    LeaderboardServices& services = place.context.Create("Services").AddComponent<LeaderboardServices>();
    auto& handler = place.context.Create("Candy").AddComponent<AchievementHandler>();
    handler.AchivementName = "achievementEatCandy";
    place.Step();
    handler.HandleAchivement();
    EXPECT_EQ(services.CompletedAchivements.back(), "quillmoor_achievementEatCandy");
    EXPECT_EQ(IAPStoreManager::GetNumDiamonds(), 0);
}

TEST(MissionVisit, TheCompletedListIsEmptiedTwoSecondsIntoTheVisit) {
    LevelScene place;
    Prefs().SetInt("quillmoor_achievementEatCandy", 1);
    place.Load(Missions({{"achievementEatCandy", ""}}));
    place.Step();
    LeaderboardServices& services = *LeaderboardServices::Instance.Get();
    EXPECT_EQ(services.CompletedAchivements, Strings{"quillmoor_achievementEatCandy"});
    // 1.9 seconds stay just under the two-second mark and 0.2 more pass it, which pins the moment
    // from both sides.
    place.Simulate(1.9f);
    EXPECT_FALSE(services.CompletedAchivements.empty());
    place.Simulate(0.2f);
    EXPECT_TRUE(services.CompletedAchivements.empty());
    EXPECT_TRUE(services.IsCompleted("quillmoor_achievementEatCandy")) << "the stored flag is untouched";
}

}  // namespace
}  // namespace bw
