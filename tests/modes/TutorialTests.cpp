/*
 * Runs the tutorial room on simulated time, from its instructions through the countdown to the
 * exit into "Loading". The Tutorial fixture registers the modules, describes the room and keeps
 * pointers to its two main components. TutorialGame opens the panels and chooses the length of the
 * run, and TutorialTimer counts it down and leaves at the end. Both exchange settings with the
 * menu through static fields of StartUI, so a test sets those before it opens the room.
 */
#include "frontend/StartUI.h"
#include "modes/ModesModule.h"
#include "modes/TutorialGame.h"
#include "modes/TutorialTimer.h"
#include "platform/core/Scene.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw {
namespace {

// A tutorial room without a level controller: the instructions, the timer panel with its label and timer, the
// finished label, and a "Loading" scene to leave to.
struct Tutorial {
    // Registers the modules on the way to returning default options. Being called in the
    // initializer of context, it runs before the engine is built.
    static EngineOptions Registered() {
        RegisterUiModule();
        RegisterModesModule();
        return {};
    }
    Tutorial() : context(Registered()) {
        Engine& engine = context.GetEngine();
        engine.RegisterSceneBuilder("Loading", [](Scene&) { return Status{}; });
        // The builder captures this and fills game and timer when the room is loaded. Both stay
        // null until Open, and the fixture must stay at its address while the engine can still run
        // the builder.
        engine.RegisterSceneBuilder("TutorialRoom", [this](Scene& scene) {
            SceneObject& root = scene.CreateObject("Tutorial");
            game = &root.AddComponent<TutorialGame>();
            SceneObject& panel = scene.CreateObject("TutorialUIPanel");
            panel.SetActive(false);
            SceneObject& timerPanel = scene.CreateObject("TimerPanel");
            timerPanel.SetActive(false);
            SceneObject& timerLabel = scene.CreateObject("TimerLabel", &timerPanel);
            timerLabel.SetActive(false);
            SceneObject& finished = scene.CreateObject("TutorialFinishedLabel");
            finished.SetActive(false);
            // The clock sits below the timer label, which sits below the timer panel, so the timer
            // becomes active only when both are shown.
            SceneObject& clock = scene.CreateObject("Clock", &timerLabel);
            timer = &clock.AddComponent<TutorialTimer>();
            timer->timerLabel = clock.AddComponent<Text>();
            timer->TutorialFinishedLabel = finished;
            game->TutorialUIPanel = panel;
            game->TimerPanel = timerPanel;
            game->TimerLabel = timerLabel;
            return Status{};
        });
    }
    // A failed ASSERT returns from this helper only; the calling test carries on.
    void Open() {
        ASSERT_TRUE(context.GetEngine().LoadSceneNow("TutorialRoom").Ok());
        context.Step();
    }
    // Reads through timer, so it is valid only while the tutorial room is the current scene.
    std::string Shown() { return timer->timerLabel.Get()->GetText(); }
    bool Red() { return timer->timerLabel.Get()->Color == glm::vec4(1, 0, 0, 1); }
    std::string SceneName() { return context.GetEngine().CurrentSceneName(); }

    test::SceneTestContext context;
    TutorialGame* game = nullptr;
    TutorialTimer* timer = nullptr;
};

TEST(TutorialGame, ShowsItsInstructionsWithHardShadowsAndPlaysAlone) {
    Tutorial t;
    // Set before opening, so that SinglePlayer afterwards proves the room changed it.
    StartUI::GameType = StartUI::GameTypeMode::Survival;  // the last launch was a survival game
    t.Open();
    EXPECT_TRUE(t.context.Find("TutorialUIPanel").ActiveSelf());
    EXPECT_EQ(QualitySettings::Shadows(), ShadowQuality::HardOnly);
    EXPECT_EQ(StartUI::GameType, StartUI::GameTypeMode::SinglePlayer);
    EXPECT_EQ(TutorialGame::Instance.Get(), t.game);
}

TEST(TutorialGame, TheFreeRunIsLongWithoutTheMenuOrWithItsAdvertAndShortOtherwise) {
    struct Case {
        bool menuStarted;
        bool preTutorialAd;
        int seconds;
        const char* shown;
    };
    // A run lasts 60 seconds only when the menu has started and its advert is off; the other two
    // rows give 180.
    for (const Case& c :
         {Case{false, false, 180, "3:00"}, Case{true, true, 180, "3:00"}, Case{true, false, 60, "1:00"}}) {
        SCOPED_TRACE(c.seconds);
        Tutorial t;
        StartUI::Started = c.menuStarted;  // the menu ran earlier in this run and has ended
        StartUI::ShowPreTutorialAd = c.preTutorialAd;
        t.Open();
        EXPECT_FALSE(t.context.Find("TimerPanel").ActiveSelf());
        t.game->StartTimeTrial();
        EXPECT_TRUE(t.context.Find("TimerPanel").ActiveSelf());
        EXPECT_TRUE(t.context.Find("TimerLabel").ActiveSelf());
        EXPECT_EQ(t.timer->secondsLeft, c.seconds);
        EXPECT_EQ(t.Shown(), c.shown);
    }
}

TEST(TutorialTimer, CountsDownOncePerSecondTurnsRedAtTenAndLeavesForTheMenuAtTheEnd) {
    Tutorial t;
    // With the menu started and no advert before the tutorial, the run is the short one of 60
    // seconds.
    StartUI::Started = true;
    t.Open();
    t.game->StartTimeTrial();
    t.context.Simulate(0.5f);
    t.game->StartTimeTrial();  // a second press restarts the run; it must not tick twice as fast
    t.context.Simulate(0.5f);  // look half-way between ticks
    std::vector<std::string> shown;
    bool redBefore10 = false;
    // Each look falls half a second after a tick, so pass n sees n ticks and the label shows 60 -
    // n. Index 49 is therefore pass 50, "0:10".
    for (int second = 1; second <= 59; ++second) {
        t.context.Simulate(1.0f);
        shown.push_back(t.Shown());
        // Covers the passes up to 49, where "0:11" is showing; red is allowed from the next one
        // on.
        if (second < 50) redBefore10 = redBefore10 || t.Red();
    }
    EXPECT_EQ(shown.front(), "0:59");
    EXPECT_EQ(shown[49], "0:10");
    EXPECT_EQ(shown.back(), "0:01");
    EXPECT_FALSE(redBefore10) << "white while more than ten seconds are left";
    EXPECT_TRUE(t.Red());
    EXPECT_FALSE(t.context.Find("TutorialFinishedLabel").ActiveSelf());
    EXPECT_FALSE(StartUI::SkipStartPanel);

    // The last tick is half a second away. The loop stops in the frame that sets the flag, so the
    // finished label can be checked before the scene changes.
    for (int frame = 0; frame < 70 && !StartUI::SkipStartPanel; ++frame) t.context.Step();
    EXPECT_EQ(t.Shown(), "0:01") << "the last tick shows no 0:00";
    EXPECT_TRUE(t.context.Find("TutorialFinishedLabel").ActiveSelf());
    EXPECT_TRUE(StartUI::SkipStartPanel) << "the menu will open at the pet choice";
    t.context.Step(10);
    EXPECT_EQ(t.SceneName(), "Loading");
}

TEST(TutorialGame, SkipLeavesAtAnyMomentThroughTheLoadingScene) {
    Tutorial t;
    t.Open();
    t.game->StartTimeTrial();
    t.context.Simulate(2.0f);
    t.game->SkipTutorial();
    // A second skip while leaving must do no harm; the room still ends in "Loading".
    t.game->SkipTutorial();
    EXPECT_TRUE(StartUI::SkipStartPanel);
    t.context.Step(10);
    EXPECT_EQ(t.SceneName(), "Loading");
    EXPECT_EQ(TutorialGame::Instance.Get(), nullptr) << "the ended tutorial is no longer reachable";
}

// The seconds are padded to two digits, so 125 = 2 * 60 + 5 gives "2:05". Zero formats as "0:00",
// although the countdown itself ends without showing it.
TEST(TutorialTimer, ShowsMinutesAndTwoDigitSeconds) {
    const std::vector<std::pair<int, const char*>> cases = {
        {180, "3:00"}, {125, "2:05"}, {60, "1:00"}, {59, "0:59"}, {10, "0:10"}, {0, "0:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TutorialTimer::TimeText(seconds), text) << seconds;
}

}  // namespace
}  // namespace bw
