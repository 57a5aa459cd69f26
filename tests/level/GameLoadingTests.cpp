/*
 * Follows the player from one level scene to another, either by scene name through LoadLevel or
 * along the level order through LoadNextLevel. A switch is spread over frames, so the tests ask
 * for it, step the engine, and then read the current scene name, the time scale, the label and the
 * log. A target scene has to be registered with AddEmptyScene to be found; otherwise the player
 * stays where they are with time running.
 */
#include "LevelScene.h"

#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw {
namespace {

using test::LevelScene;
using test::PlaceSetup;

TEST(LoadLevel, ShowsTheProgressLabelAtTimeScaleZeroThenSwitches) {
    LevelScene place;
    place.AddEmptyScene("Beach");
    Game& game = place.Load();
    place.Step();
    Text* label = game.LoadLevelLabel.Get();
    game.LoadLevel("Beach", true);
    EXPECT_FLOAT_EQ(place.GetEngine().GetTime().TimeScale(), 0.0f);

    std::vector<std::string> shown;
    // The frame limit makes a load that never finishes fail instead of hanging. The scene name is
    // checked before each read of label, which belongs to the Game scene.
    for (int frame = 0; frame < 20 && place.GetEngine().CurrentSceneName() == "Game"; ++frame) {
        if (label->Object().ActiveSelf()) shown.push_back(label->GetText());
        place.Step();
    }
    EXPECT_EQ(place.GetEngine().CurrentSceneName(), "Beach");
    // Stops the test here when no text was collected, since front() and back() need a non-empty
    // vector.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "Loading 0%");
    for (const std::string& text : shown) {
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the text has this prefix.
        EXPECT_EQ(text.rfind("Loading ", 0), 0u) << text;
        EXPECT_EQ(text.back(), '%') << text;
    }
    EXPECT_NE(shown.back(), "Loading 0%") << "progress moves on while loading";
}

TEST(LoadLevel, AMissingSceneIsAClearErrorAndThePlaceGoesOn) {
    LevelScene place;
    Game& game = place.Load();
    place.Step();
    game.LoadLevel("Atlantis", false);
    place.Step(3);
    EXPECT_EQ(place.GetEngine().CurrentSceneName(), "Game");
    EXPECT_TRUE(place.context.Logs().Contains(LogLevel::Error, "no scene named \"Atlantis\""));
    // A failed load must not leave the loading state behind: time runs at full speed and the label
    // is hidden.
    EXPECT_FLOAT_EQ(place.GetEngine().GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(place.Find("LoadingLabel").ActiveSelf());
}

// One starting scene and the scene LoadNextLevel must lead to from there.
struct NextLevelCase {
    const char* name;
    const char* scene;
    const char* next;  // nullptr: stays
};

class NextLevel : public ::testing::TestWithParam<NextLevelCase> {};

TEST_P(NextLevel, FollowsTheLevelOrder) {
    const NextLevelCase& c = GetParam();
    LevelScene place;
    // Registers the other places of the order as empty scenes, so a wrong choice of next level
    // really loads and shows up in the scene name. Load builds the starting scene itself.
    for (const std::string& scene : LevelSequence::SceneOrder()) {
        if (scene != c.scene) place.AddEmptyScene(scene);
    }
    PlaceSetup setup;
    setup.scene = c.scene;
    Game& game = place.Load(setup);
    place.Step();
    // Opened by hand so that the check after LoadNextLevel proves the call closes it at once,
    // before another frame runs.
    place.Find("LevelUnlockedPanel").SetActive(true);
    game.LoadNextLevel();
    EXPECT_FALSE(place.Find("LevelUnlockedPanel").ActiveSelf());
    place.Step(20);
    EXPECT_EQ(place.GetEngine().CurrentSceneName(), c.next ? c.next : c.scene);
    if (!c.next) {
        EXPECT_TRUE(place.context.Logs().Contains("is the last level"));
    }
}

TEST(NextLevelButton, APlaceNotShippedYetLogsOneLineAndThePlayerStaysWithTimeRunning) {
    for (const char* scene : {"Game", "Playground"}) {  // the next place is missing; the last place has none
        SCOPED_TRACE(scene);
        LevelScene place;
        PlaceSetup setup;
        setup.scene = scene;
        Game& game = place.Load(setup);
        place.Step();
        place.Find("LevelUnlockedPanel").SetActive(true);
        place.GetEngine().GetTime().SetTimeScale(0.0f);  // the panel stopped the game 3 s after it opened
        // Drops the lines logged during loading, so the count of one below covers just
        // LoadNextLevel and the ten frames after it.
        place.context.Logs().Clear();
        game.LoadNextLevel();
        place.Step(10);
        EXPECT_EQ(place.GetEngine().CurrentSceneName(), scene);
        EXPECT_FALSE(place.Find("LevelUnlockedPanel").ActiveSelf());
        EXPECT_FLOAT_EQ(place.GetEngine().GetTime().TimeScale(), 1.0f);
        ASSERT_EQ(place.context.Logs().Lines().size(), 1u);
        EXPECT_EQ(place.context.Logs().Lines()[0].text.rfind("LoadNextLevel: ", 0), 0u);
    }
}

// The last argument turns each row's name into the test name, which GoogleTest requires to be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, NextLevel,
                         ::testing::Values(NextLevelCase{"HouseToGarden", "Game", "Garden1"},
                                           NextLevelCase{"BeachStartsTheList", "Beach", "Supermarket"},
                                           NextLevelCase{"TutorialGoesToTheFirstPlace", "TutorialRoom", "Beach"},
                                           NextLevelCase{"FarmToPlayground", "Farm", "Playground"},
                                           NextLevelCase{"PlaygroundIsLast", "Playground", nullptr}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bw
