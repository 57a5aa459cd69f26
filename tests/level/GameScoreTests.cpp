/*
 * Checks how play in a level turns into points, progress and an offer of the next place, along
 * with the score popup, sounds and rating. PlaceSetup gives one group name per item or mission,
 * and Load creates them as Item0, Mission0 and so on. After a first step, counting a record raises
 * Points; the share of the maximum fills the bar, is saved under a key for the scene if it beats
 * the stored one, and beyond one half can open the unlock panel. Game::UnlockCheck, the static
 * scores and StartUI::GameType are shared state outside the scene.
 */
#include "LevelScene.h"

#include "frontend/StartUI.h"
#include "level/AchievementHandler.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw {
namespace {

using test::LevelScene;
using test::PlaceSetup;
using test::TestItem;
using Strings = std::vector<std::string>;

// Each string is the group of one record, and an empty string means the record has no group and
// counts by itself. The maximum is in points, ten for each group or ungrouped record.
struct MaximumCase {
    const char* name;
    Strings items;
    Strings achievements;
    int maximum;
};

class LevelMaximum : public ::testing::TestWithParam<MaximumCase> {};

TEST_P(LevelMaximum, CountsEachGroupOnceAcrossItemsAndMissions) {
    const MaximumCase& c = GetParam();
    LevelScene place;
    PlaceSetup setup;
    setup.itemGroups = c.items;
    setup.achievementGroups = c.achievements;
    Game& game = place.Load(setup);
    place.Step();
    EXPECT_EQ(game.Points().Maximum(), c.maximum);
}

// Cups, Cups and Plates are two groups, so 20. Kitchen on both an item and a mission is one group,
// so 10. Two empty items and one empty mission share nothing, so 30.
INSTANTIATE_TEST_SUITE_P(Cases, LevelMaximum,
                         ::testing::Values(MaximumCase{"Nothing", {}, {}, 0},
                                           MaximumCase{"EmptyGroupsEachCount", {"", ""}, {""}, 30},
                                           MaximumCase{"SharedItemGroupOnce", {"Cups", "Cups", "Plates"}, {}, 20},
                                           MaximumCase{"ItemAndMissionShareAGroup", {"Kitchen"}, {"Kitchen"}, 10},
                                           MaximumCase{"MissionGroupsOnce", {}, {"Garden", "Garden", ""}, 20}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(LevelPointsCount, AGroupSharedByAnItemAndAMissionCountsTenPointsOnce) {
    LevelScene place;
    PlaceSetup setup;
    // The maximum is 20: ten for Kitchen, which the mission shares, and ten for the ungrouped
    // Item1.
    setup.itemGroups = {"Kitchen", ""};
    setup.achievementGroups = {"Kitchen"};
    Game& game = place.Load(setup);
    place.Step();
    game.CountItemInteraction(*place.Find("Item0").GetComponent<TestItem>());
    // Kitchen was already counted through Item0, so the mission adds nothing and the share stays
    // at 10 / 20 = 0.5.
    game.CountAchievementInteraction(*place.Find("Mission0").GetComponent<AchievementHandler>());
    EXPECT_EQ(game.Points().Current(), 10);
    EXPECT_FLOAT_EQ(game.LevelCompleteBar.Get()->FillAmount(), 0.5f);
    EXPECT_TRUE(place.context.Logs().Contains("LevelCompleteBar.value 0.5"));
    game.CountItemInteraction(*place.Find("Item1").GetComponent<TestItem>());
    EXPECT_EQ(game.Points().Current(), 20);
    EXPECT_FLOAT_EQ(game.LevelCompleteBar.Get()->FillAmount(), 1.0f);
}

TEST(LevelProgress, IsSavedOnlyWhenTheShareImproves) {
    LevelScene place;
    // Written before the level loads, so it stands for the best share of an earlier visit.
    Prefs().SetFloat("level_progress_Game", 0.3f);
    PlaceSetup setup;
    setup.itemGroups = {"", "", "", ""};
    Game& game = place.Load(setup);
    place.Step();
    // One of four ungrouped items gives 10 / 40 = 0.25, below the stored 0.3, so neither a write
    // nor a log line may follow. The second item gives 0.5 and is saved.
    game.CountItemInteraction(*place.Find("Item0").GetComponent<TestItem>());
    EXPECT_FLOAT_EQ(Prefs().GetFloat("level_progress_Game"), 0.3f);
    EXPECT_FALSE(place.context.Logs().Contains("Saving progress"));
    game.CountItemInteraction(*place.Find("Item1").GetComponent<TestItem>());
    EXPECT_FLOAT_EQ(Prefs().GetFloat("level_progress_Game"), 0.5f);
    EXPECT_TRUE(place.context.Logs().Contains("Saving progress level_progress_Game : 0.5"));
    EXPECT_FLOAT_EQ(game.CurrentProgress(), 0.5f);
}

TEST(LevelProgress, ALaterVisitWithALowerShareLeavesTheSavedValue) {
    LevelScene place;
    Prefs().SetFloat("level_progress_Game", 0.8f);
    PlaceSetup setup;
    setup.itemGroups = {"", ""};
    Game& game = place.Load(setup);
    place.Step();
    game.CountItemInteraction(*place.Find("Item0").GetComponent<TestItem>());
    EXPECT_FLOAT_EQ(Prefs().GetFloat("level_progress_Game"), 0.8f);
    // The bar shows the share of the present visit, 10 / 20, even while the better stored value of
    // 0.8 is kept.
    EXPECT_FLOAT_EQ(game.LevelCompleteBar.Get()->FillAmount(), 0.5f);
}

TEST(LevelProgress, ARecordCountedInASceneWithoutPointsSavesNothing) {
    LevelScene place;
    Game& game = place.Load();
    place.Step();
    // Sets a known fill, so the check below shows that counting did not touch the bar.
    game.LevelCompleteBar.Get()->SetFillAmount(0.0f);
    // Added after the first step to a level that has no points. With nothing to take a share of,
    // counting it must leave the bar, the stored progress and the log alone.
    TestItem& late = place.context.Create("LateItem").AddComponent<TestItem>();
    game.CountItemInteraction(late);
    EXPECT_FALSE(Prefs().HasKey("level_progress_Game"));
    EXPECT_FLOAT_EQ(game.LevelCompleteBar.Get()->FillAmount(), 0.0f);
    EXPECT_FALSE(place.context.Logs().Contains("LevelCompleteBar.value"));
}

// With 100 ungrouped records, counted is also the share in percent. The offered flag covers both
// the visible panel and LevelUnlockShown, which must agree.
struct UnlockCase {
    const char* name;
    const char* scene;
    int counted;  // of 100 records with empty groups
    bool locked;
    bool survival;
    const char* askedId;  // the id the unlock check is asked about; nullptr: not asked
    bool offered;
};

class LevelUnlock : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(LevelUnlock, OffersTheNextLockedPlaceBeyondTheThreshold) {
    const UnlockCase& c = GetParam();
    LevelScene place;
    Strings asked;
    // Replaces the unlock lookup with one that notes each id and gives the row's answer. It holds
    // references to c and asked, so it must not be called after this test body ends. The id is
    // copied into a string because a view does not own its characters.
    Game::UnlockCheck = [&](std::string_view id) {
        asked.emplace_back(id);
        return !c.locked;
    };
    // Set before Load, so the level already starts in survival mode.
    if (c.survival) StartUI::GameType = StartUI::GameTypeMode::Survival;
    PlaceSetup setup;
    setup.scene = c.scene;
    setup.itemGroups = Strings(100, "");
    Game& game = place.Load(setup);
    place.Step();
    // Counting one record at a time lets the share cross the threshold during play, as it would in
    // the game, instead of jumping past it.
    for (int i = 0; i < c.counted; ++i) {
        game.CountItemInteraction(*place.Find("Item" + std::to_string(i)).GetComponent<TestItem>());
    }
    EXPECT_EQ(place.Find("LevelUnlockedPanel").ActiveSelf(), c.offered);
    EXPECT_EQ(game.LevelUnlockShown, c.offered);
    // Only the last id is compared, because several counts can lie beyond the threshold and the
    // number of questions is left open. A null askedId is stricter: the check must not be called
    // even once.
    if (c.askedId) {
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back(), c.askedId);
    } else {
        EXPECT_TRUE(asked.empty());
    }
}

// 50 of 100 is exactly 0.5 and does not pass, while 51 does. At the last place and in survival the
// share reaches 1, yet no id is asked about, so the decision there falls before the unlock check.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelUnlock,
    ::testing::Values(UnlockCase{"HalfExactlyIsNotEnough", "Game", 50, true, false, nullptr, false},
                      UnlockCase{"JustOverHalfOffersTheGarden", "Game", 51, true, false, "place_garden", true},
                      UnlockCase{"AnUnlockedPlaceIsNotOffered", "Game", 51, false, false, "place_garden", false},
                      UnlockCase{"TheBeachLeadsToTheSupermarket", "Beach", 60, true, false, "place_supermarket", true},
                      UnlockCase{"TheLastPlaceHasNoNext", "Playground", 100, true, false, nullptr, false},
                      UnlockCase{"ASceneThatIsNoPlaceLeadsToTheBeach", "TutorialRoom", 51, true, false, "place_beach",
                                 true},
                      UnlockCase{"SurvivalOffersNothing", "Game", 100, true, true, nullptr, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LevelUnlockPanel, StopsTimeThreeSecondsAfterItIsShown) {
    LevelScene place;
    // Answering false makes the next place locked. With a single item, one count takes the share
    // to 1 and opens the panel straight away.
    Game::UnlockCheck = [](std::string_view) { return false; };
    PlaceSetup setup;
    setup.itemGroups = {""};
    Game& game = place.Load(setup);
    place.Step();
    game.CountItemInteraction(*place.Find("Item0").GetComponent<TestItem>());
    // 2.9 s and then 0.2 s more fall on either side of the three-second mark, which pins the delay
    // without depending on the exact frame.
    place.Simulate(2.9f);
    EXPECT_FLOAT_EQ(place.GetEngine().GetTime().TimeScale(), 1.0f);
    place.Simulate(0.2f);
    EXPECT_FLOAT_EQ(place.GetEngine().GetTime().TimeScale(), 0.0f);
}

// STAY (and Escape, which works the same call) after the panel stopped time: the place plays on, not frozen.
TEST(LevelUnlockPanel, StayingAfterItStoppedTimeStartsTimeAgain) {
    LevelScene place;
    Game::UnlockCheck = [](std::string_view) { return false; };
    PlaceSetup setup;
    setup.itemGroups = {""};
    Game& game = place.Load(setup);
    place.Step();
    game.CountItemInteraction(*place.Find("Item0").GetComponent<TestItem>());
    place.Simulate(3.5f);
    // Confirms that time did stop; otherwise the check for a scale of 1 at the end would pass
    // without HideLevelUnlockPanel doing anything.
    ASSERT_FLOAT_EQ(place.GetEngine().GetTime().TimeScale(), 0.0f);
    game.HideLevelUnlockPanel();
    place.Step();
    EXPECT_FALSE(place.Find("LevelUnlockedPanel").ActiveSelf());
    EXPECT_FLOAT_EQ(place.GetEngine().GetTime().TimeScale(), 1.0f);
}

TEST(LevelUnlockPanel, ClosedBeforeThreeSecondsLeavesTheGameRunning) {
    LevelScene place;
    Game::UnlockCheck = [](std::string_view) { return false; };
    PlaceSetup setup;
    setup.itemGroups = {""};
    Game& game = place.Load(setup);
    place.Step();
    game.CountItemInteraction(*place.Find("Item0").GetComponent<TestItem>());
    place.Simulate(1.0f);
    // The resume button's way out: the panel goes, game time runs on.
    place.Find("LevelUnlockedPanel").SetActive(false);
    // Runs to 4 s after the panel opened, past the moment of the planned stop. That stop must not
    // take effect once the panel is closed, or the player would be left in a frozen game with
    // nothing to dismiss.
    place.Simulate(3.0f);
    EXPECT_FLOAT_EQ(place.GetEngine().GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(place.Find("LevelUnlockedPanel").ActiveSelf());
}

TEST(ScorePopupShown, RisesFadesAndIsDestroyedWhileTheTotalGrows) {
    LevelScene place;
    Game& game = place.Load();
    place.Step();
    game.ShowScore("Cup", 25);
    EXPECT_EQ(Game::TotalScore, 25);
    EXPECT_EQ(game.TotalScoreText.Get()->GetText(), "25");
    SceneObject& popup = place.Find("ScoreText");
    EXPECT_EQ(popup.Parent(), &place.Find("ScorePopups"));
    EXPECT_EQ(popup.GetTransform().LocalPosition(), glm::vec3(-400.0f, 0.0f, 0.0f));
    Text* text = popup.GetComponentInChildren<Text>();
    EXPECT_EQ(text->GetText(), "+25");
    // A Ref turns false once its object is destroyed, which the plain reference cannot show.
    // Neither popup nor text may be used after that point.
    Ref<SceneObject> ref(popup);

    // Halfway through the animation, height and alpha must both lie strictly between their end
    // values, which rules out a jump at either end.
    place.Simulate(0.5f);
    const float midHeight = popup.GetTransform().LocalPosition().y;
    EXPECT_GT(midHeight, 0.0f);
    EXPECT_LT(midHeight, 600.0f);
    EXPECT_GT(text->Color.a, 0.0f);
    EXPECT_LT(text->Color.a, 1.0f);
    // The fade changes alpha alone; the colour stays white.
    EXPECT_EQ(glm::vec3(text->Color), glm::vec3(1.0f));
    // At 1.1 s the text is fully transparent but the popup still exists and has risen further. Its
    // destruction is checked separately, at 2.1 s.
    place.Simulate(0.6f);
    EXPECT_FLOAT_EQ(text->Color.a, 0.0f);
    EXPECT_GT(popup.GetTransform().LocalPosition().y, midHeight);
    place.Simulate(1.0f);
    EXPECT_FALSE(ref);

    // The total carries on from the first popup: 25 + 5 = 30.
    game.ShowScore("Plate", 5);
    EXPECT_EQ(Game::TotalScore, 30);
}

TEST(ScorePopupShown, InTimeTrialTheScoreAlsoCountsForTheTrial) {
    LevelScene place;
    Game& game = place.Load();
    place.Step();
    Game::TimeTrialMode = true;
    game.UpdateTotalScore(40);
    EXPECT_EQ(Game::TimeTrialScore, 40);
    // With the mode off, further points go to the total alone: it reaches 40 + 10 = 50 while the
    // trial score keeps its 40.
    Game::TimeTrialMode = false;
    game.UpdateTotalScore(10);
    EXPECT_EQ(Game::TimeTrialScore, 40);
    EXPECT_EQ(Game::TotalScore, 50);
}

TEST(GameSounds, PlayOnTheControllersOwnSource) {
    LevelScene place;
    Game& game = place.Load();
    place.Step();
    game.PlayCoinCollectSound();
    game.PlayAudioClip("Thud");
    game.PlayThudSound();
    EXPECT_EQ(place.audio->Count(AudioEventKind::OneShot, "Coin"), 1u);
    EXPECT_TRUE(place.audio->Contains(AudioEventKind::OneShot, "Coin", "CharController"));
    // The counts of both clips are added, so either clip is accepted as long as PlayAudioClip and
    // PlayThudSound together make two one-shots.
    EXPECT_EQ(
        place.audio->Count(AudioEventKind::OneShot, "Thud") + place.audio->Count(AudioEventKind::OneShot, "Click"), 2u);
}

TEST(GameSmallOperations, ShowAndHideTheirObjects) {
    LevelScene place;
    Game& game = place.Load();
    place.Step();
    game.ShowHideActionButton(true);
    EXPECT_TRUE(place.Find("ActionButton").ActiveSelf());
    game.ShowHideActionButton(false);
    EXPECT_FALSE(place.Find("ActionButton").ActiveSelf());
    game.ShowLoading("LOADING - PLEASE WAIT...");
    EXPECT_TRUE(place.Find("LoadingLabel").ActiveSelf());
    EXPECT_EQ(game.LoadLevelLabel.Get()->GetText(), "LOADING - PLEASE WAIT...");
    // StopTime acts only while the unlock panel is open, which is what lets a delayed stop pass
    // harmlessly after the panel was closed.
    game.StopTime();
    EXPECT_FLOAT_EQ(place.GetEngine().GetTime().TimeScale(), 1.0f) << "no unlock panel is up";
}

TEST(GameRating, LogsTheLinkAndRemembersTheVersionWasRated) {
    LevelScene place;
    Game& game = place.Load();
    place.Step();
    // Called before a link is set here: the line is logged, but the version is not marked as
    // rated. After RateURL is set, the same call stores 1 under the key.
    game.DoInGameRating();
    EXPECT_TRUE(place.context.Logs().Contains("Rating url : "));
    EXPECT_FALSE(Prefs().HasKey(Game::RatedThisVersionKey));
    StartUI::RateURL = "https://store.example/brindlewick";
    game.DoInGameRating();
    EXPECT_TRUE(place.context.Logs().Contains("Rating url : https://store.example/brindlewick"));
    EXPECT_EQ(Prefs().GetInt(Game::RatedThisVersionKey), 1);
}

}  // namespace
}  // namespace bw
