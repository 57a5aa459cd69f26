/*
 * Plays the time trial on simulated time and reads the result from the labels, panels and scores a
 * player would see. The level controller starts and ends the run, the Timer on "TimerLabel" counts
 * it down once a second, and scores made in between go to both the trial and the total. The scores
 * and the trial flag are static on Game, while the seconds left belong to the Timer. Further tests
 * cover the bobbing clock and the component that passes a button press to the controller by
 * operation name.
 */
#include "LevelScene.h"

#include "level/BounceClockTimerLevel.h"
#include "level/GameCall.h"
#include "level/Timer.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace bw {
namespace {

using test::LevelScene;
using test::PlaceSetup;

// The panels and the timer label that the trial tests look up are part of the place's mission UI,
// so it is switched on here.
PlaceSetup TrialPlace() {
    PlaceSetup setup;
    setup.missionUi = true;
    return setup;
}

// Looks the label up at each call, so it reads the text as it stands after the latest step.
std::string Label(LevelScene& place) { return place.Find("TimerLabel").GetComponent<Text>()->GetText(); }

TEST(TimeTrial, ARunFromTheOfferToTheResultCountsOnlyItsOwnScoresTwice) {
    LevelScene place;
    // Four frames make one second, and 0.25 is exact in binary, so 180 simulated seconds add up
    // without rounding drift and each tick falls where the test expects it.
    place.context.SetFrameSeconds(0.25f);
    Game& game = place.Load(TrialPlace());
    place.Step();
    game.UpdateTotalScore(50);  // before the run: the trial does not see it

    game.ShowTimeTrialInfo();
    EXPECT_TRUE(place.Find("TimeTrialPanel").ActiveSelf());
    game.StartTimeTrial();
    EXPECT_FALSE(place.Find("TimeTrialPanel").ActiveSelf());
    EXPECT_TRUE(place.Find("TimerLabel").ActiveSelf());
    EXPECT_TRUE(Game::TimeTrialMode);
    EXPECT_EQ(Label(place), "3:00") << "the scene's text stays until the first tick";

    place.Simulate(1.0f);
    EXPECT_EQ(Label(place), "2:59");
    game.ShowScore("Vase", 30);
    game.ShowScore("Sofa", 20);

    std::set<std::string> shown;
    // Each pass brings one tick, so after second n the label shows 180 - n: "1:00" at 120, "0:10"
    // at 170 and "0:01" at 179.
    for (int second = 2; second <= 179; ++second) {
        place.Simulate(1.0f);
        shown.insert(Label(place));
    }
    EXPECT_EQ(Label(place), "0:01");
    EXPECT_TRUE(shown.count("1:00") && shown.count("0:10"));
    EXPECT_FALSE(shown.count("0:00")) << "no zero time is ever shown";
    EXPECT_FALSE(place.Find("TimeTrialCompletePanel").ActiveSelf());

    place.Simulate(1.0f);  // the 180th tick
    EXPECT_TRUE(place.context.Logs().Contains("StopTimeTrial"));
    EXPECT_FALSE(Game::TimeTrialMode);
    EXPECT_TRUE(place.Find("TimeTrialCompletePanel").ActiveSelf());
    EXPECT_EQ(place.Find("TimeTrialScoreText").GetComponent<Text>()->GetText(), "50");
    EXPECT_FALSE(place.Find("TimerLabel").ActiveSelf());

    // The run is over, so this score reaches the total only. The trial keeps 30 + 20 = 50, and the
    // total is 50 + 30 + 20 + 10 = 110.
    game.ShowScore("Lamp", 10);
    EXPECT_EQ(Game::TimeTrialScore, 50);
    EXPECT_EQ(Game::TotalScore, 110);

    game.HideTimeCompleteTrial();
    EXPECT_FALSE(place.Find("TimeTrialCompletePanel").ActiveSelf());
    place.GetEngine().GetTime().SetTimeScale(0.0f);
    game.ResumeNormalTime();  // no advert front in this place: only the time comes back
    EXPECT_FLOAT_EQ(place.GetEngine().GetTime().TimeScale(), 1.0f);
}

TEST(TimeTrial, PressingStartAgainRestartsTheRunWithoutDoublingTheClock) {
    LevelScene place;
    place.context.SetFrameSeconds(0.25f);
    Game& game = place.Load(TrialPlace());
    place.Step();
    game.StartTimeTrial();
    place.Simulate(2.0f);
    game.ShowScore("Vase", 30);
    game.StartTimeTrial();
    EXPECT_EQ(Game::TimeTrialScore, 0);
    place.Simulate(3.0f);
    Timer& timer = *place.Find("TimerLabel").GetComponent<Timer>();
    // The second start clears the score but leaves the seconds alone: 180 - 2 - 3 = 175. Two
    // clocks ticking side by side would have reached 172.
    EXPECT_EQ(timer.secondsLeft, 175);
    EXPECT_EQ(Label(place), "2:55");
}

TEST(TimeTrial, TheResultPanelStillComesWhenThePlaceHasNoAchievementFront) {
    LevelScene place;
    Game& game = place.Load(TrialPlace());
    place.Step();
    // Removes the object that carries the services; the step after it lets the removal finish
    // before the run begins.
    place.GetEngine().CurrentScene().Destroy(place.Find("Services"));
    place.Step();
    Timer& timer = *place.Find("TimerLabel").GetComponent<Timer>();
    // Starting a run does not reset this field, so setting it first gives a run of two ticks.
    timer.secondsLeft = 2;
    game.StartTimeTrial();
    game.ShowScore("Vase", 30);
    // The second tick ends the run. The extra 0.1 s allows for rounding in the frame times.
    place.Simulate(2.1f);
    EXPECT_TRUE(place.Find("TimeTrialCompletePanel").ActiveSelf());
    EXPECT_EQ(place.Find("TimeTrialScoreText").GetComponent<Text>()->GetText(), "30");
    EXPECT_FALSE(place.Find("TimerLabel").ActiveSelf());
    EXPECT_FALSE(timer.IsInvoking("UpdateTimer"));
}

TEST(TimerText, ShowsMinutesAndTwoDigitSeconds) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{180, "3:00"}, {179, "2:59"}, {70, "1:10"}, {9, "0:09"}, {1, "0:01"}};
    for (const auto& c : cases) EXPECT_EQ(Timer::Format(c.seconds), c.text) << c.seconds;
}

TEST(TimeTrialClock, BobsBelowItsRestHeightAndRestartsFromItWhenEnabledAgain) {
    LevelScene place;
    place.Load();
    place.Step();
    SceneObject& clock = place.context.Create("Clock");
    // The position must be set before the component is added, since the component takes its rest
    // height from it: 0.8 at rest, and 0.8 - 0.1 = 0.7 at the bottom.
    clock.GetTransform().SetLocalPosition({1.0f, 0.8f, 2.0f});
    auto& bounce = clock.AddComponent<BounceClockTimerLevel>();  // the default dip of 0.1
    place.Step();
    EXPECT_FLOAT_EQ(bounce.initialY, 0.8f);
    EXPECT_FLOAT_EQ(bounce.startY, 0.7f);
    EXPECT_FLOAT_EQ(bounce.endY, 0.8f);

    place.Simulate(1.0f);  // half a cycle: at the bottom
    EXPECT_NEAR(clock.GetTransform().LocalPosition().y, 0.7f, 0.01f);
    EXPECT_GT(std::abs(clock.GetTransform().LocalEulerAngles().y), 1.0f) << "it spins while it bobs";
    place.Simulate(1.0f);
    EXPECT_NEAR(clock.GetTransform().LocalPosition().y, 0.8f, 0.01f);

    place.Simulate(0.5f);  // mid-dip
    // Switching off and on must put the clock back at 0.8 at once, with no frame between. If the
    // rest height were read again in mid-dip, the path would sink a little each time; the endY
    // check below rules that out.
    clock.SetActive(false);
    clock.SetActive(true);
    EXPECT_FLOAT_EQ(clock.GetTransform().LocalPosition().y, 0.8f);
    place.Simulate(1.0f);
    EXPECT_NEAR(clock.GetTransform().LocalPosition().y, 0.7f, 0.01f);
    EXPECT_FLOAT_EQ(bounce.endY, 0.8f);
}

TEST(GameCall, PassesAPressOnToTheLiveLevelControllerAndSkipsWithoutOne) {
    LevelScene place;
    auto& call = place.context.Create("OfferButton").AddComponent<GameCall>();
    call.Call("ShowTimeTrialInfo");  // no level yet: nothing happens
    EXPECT_TRUE(place.context.Logs().Contains("GameCall: no level controller for ShowTimeTrialInfo"));

    Game& game = place.Load(TrialPlace());
    place.Step();
    // A second button, made once the level is loaded, since the first dates from before it.
    auto& button = place.context.Create("OfferButton").AddComponent<GameCall>();
    button.Call("ShowTimeTrialInfo");
    EXPECT_TRUE(place.Find("TimeTrialPanel").ActiveSelf());
    button.Call("HideTimeTrial");
    EXPECT_FALSE(game.TimeTrialPanel.Get()->ActiveSelf());
    // An unknown operation name ends in a warning, so a wrongly wired button does not stop the
    // game.
    button.Call("NoSuchOperation");
    EXPECT_TRUE(place.context.Logs().Contains(LogLevel::Warning, "NoSuchOperation"));
}

}  // namespace
}  // namespace bw
