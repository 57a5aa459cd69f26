/*
 * Checks the state a level puts itself into when it starts. Load builds the scene and the
 * following Step runs the start work, so objects moved or added between the two are found as the
 * test left them. Preferences, QualitySettings, StartUI::GameType and Game::TotalScore live
 * outside the scene and are set before Load where a test depends on them. Two effects outlast that
 * first step: the start camera waits on game time, and the help panel waits for
 * StartGameFromTutorial.
 */
#include "LevelScene.h"

#include "frontend/StartUI.h"
#include "level/CoinsManager.h"
#include "level/PrefsCodec.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/FollowCamera.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/services/Analytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <optional>

namespace bw {
namespace {

using test::LevelScene;
using test::PlaceSetup;

// An empty hdQuality leaves the preference unwritten, which is a different case from storing
// false. The farClip value is what the camera has before the level starts.
struct FarClipCase {
    const char* name;
    std::optional<bool> hdQuality;
    float farClip;
    float expected;
};

class CameraDistance : public ::testing::TestWithParam<FarClipCase> {};

TEST_P(CameraDistance, FollowsTheStoredQualityForFarCameras) {
    const FarClipCase& c = GetParam();
    LevelScene place;
    if (c.hdQuality) PrefsCodec::SetBool("HDQualityPref", *c.hdQuality);
    PlaceSetup setup;
    setup.farClip = c.farClip;
    place.Load(setup);
    place.Step();
    EXPECT_FLOAT_EQ(place.Find("Main Camera").GetComponent<Camera>()->FarClip, c.expected);
}

// Only a far clip beyond 150 is replaced, by 5000 for HD or 150 for low quality. At 100 it is not
// raised to 150, and at exactly 150 it is not raised to 5000 even with HD.
INSTANTIATE_TEST_SUITE_P(Cases, CameraDistance,
                         ::testing::Values(FarClipCase{"UnsetMeansHD", std::nullopt, 1000.0f, 5000.0f},
                                           FarClipCase{"HD", true, 1000.0f, 5000.0f},
                                           FarClipCase{"LowQuality", false, 1000.0f, 150.0f},
                                           FarClipCase{"LowQualityNearCameraKept", false, 100.0f, 100.0f},
                                           FarClipCase{"HDAtTheThresholdKept", true, 150.0f, 150.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(GameStart, ResetsTheScoreAndRestartsTimeAndTurnsShadowsOff) {
    LevelScene place;
    // Score, shadows and time scale are given the values an earlier level might leave behind, so
    // each check below proves a real reset and not a default.
    Game::TotalScore = 70;
    QualitySettings::SetShadows(ShadowQuality::All);
    place.GetEngine().GetTime().SetTimeScale(0.0f);
    Game& game = place.Load();
    place.Step();
    EXPECT_EQ(Game::TotalScore, 0);
    EXPECT_EQ(game.TotalScoreText.Get()->GetText(), "0");
    EXPECT_FLOAT_EQ(place.GetEngine().GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(QualitySettings::Shadows(), ShadowQuality::Disable);
    EXPECT_FALSE(place.Find("LoadingLabel").ActiveSelf());
    // The game's references must lead to the very components in the scene, so pointers are
    // compared and not just contents.
    EXPECT_EQ(game.LoadLevelLabel.Get(), place.Find("LoadingLabel").GetComponent<Text>());
    EXPECT_EQ(game.CoinsManager.Get(), place.Find("Coins").GetComponent<CoinsManager>());
}

TEST(GameStart, KeepsShadowsInATutorialScene) {
    LevelScene place;
    // Switched on first, so a start that wrongly disabled them would be noticed.
    QualitySettings::SetShadows(ShadowQuality::All);
    PlaceSetup setup;
    setup.scene = "TutorialRoom";
    place.Load(setup);
    place.Step();
    EXPECT_EQ(QualitySettings::Shadows(), ShadowQuality::All);
}

TEST(GameStart, NegatesAPositiveJoystickForwardSpeedOnly) {
    LevelScene place;
    place.Load();
    VirtualJoystick* joystick = place.Find("CharController").GetComponent<VirtualJoystick>();
    // A second positive speed on the same joystick: it must keep its sign while MoveSpeed turns
    // negative.
    joystick->TurnSpeed = 90.0f;
    place.Step();
    EXPECT_FLOAT_EQ(joystick->MoveSpeed, -3.0f);
    EXPECT_FLOAT_EQ(joystick->TurnSpeed, 90.0f);
}

TEST(GameStart, ReadsTheSavedProgressOfItsScene) {
    LevelScene place;
    Prefs().SetFloat("level_progress_Game", 0.25f);
    // A value for another scene, so reading the wrong key would give 0.75 instead of 0.25.
    Prefs().SetFloat("level_progress_Beach", 0.75f);
    Game& game = place.Load();
    place.Step();
    EXPECT_FLOAT_EQ(game.CurrentProgress(), 0.25f);
}

TEST(GameStart, SendsTheLevelEventWithTheSceneName) {
    LevelScene place;
    place.Load();
    place.Step();
    ASSERT_EQ(Analytics::Count("level"), 1u);
    // The data is taken from the back of the list, so the level event must also be the last one
    // sent. The count above guarantees that the list is not empty.
    EXPECT_EQ(Analytics::Events().back().data, (Analytics::EventData{{"name", "Game"}}));
}

TEST(GameStart, TheStartCameraLooksBackAtThePetThenFollowsIt) {
    LevelScene place;
    Game& game = place.Load();
    // Shortened before the first step, as the start begins the pause.
    game.InitialCameraPause = 1.0f;
    // Moves the pet off the origin, so a camera target left at the origin cannot pass for one
    // placed at the pet.
    place.Find("CharController").GetTransform().SetPosition({2.0f, 0.0f, 3.0f});
    place.Step();
    FollowCamera* camera = place.Find("Multipurpose Camera Rig").GetComponent<FollowCamera>();
    SceneObject& start = place.Find("StartCameraTarget");
    EXPECT_EQ(camera->Target.Get(), &start);
    EXPECT_EQ(start.GetTransform().Position(), glm::vec3(2.0f, 0.0f, 3.0f));
    EXPECT_NEAR(start.GetTransform().EulerAngles().y, 180.0f, 1e-3f);
    // 0.9 s and then 0.2 s more fall on either side of the one-second pause, after which the rig
    // must change from the start target to the character.
    place.Simulate(0.9f);
    EXPECT_EQ(camera->Target.Get(), &start);
    place.Simulate(0.2f);
    EXPECT_EQ(camera->Target.Get(), &place.Find("CharController"));
}

TEST(GameStart, TheFirstVisitShowsTheHelpPanelOnceAndItsButtonBringsTheControlsBack) {
    LevelScene place;
    Game& game = place.Load();
    place.Step();
    EXPECT_TRUE(place.Find("TutorialPanel").ActiveSelf());
    for (const char* control : {"Move_Turn_Joystick", "JumpButton", "PunchButton"}) {
        EXPECT_FALSE(place.Find(control).ActiveSelf()) << control;
    }
    // The help counts as seen from the moment it is shown, not when its button is pressed, so
    // leaving early does not bring it back.
    EXPECT_TRUE(PrefsCodec::GetBool("Tutorial"));

    game.StartGameFromTutorial();
    EXPECT_FALSE(place.Find("TutorialPanel").ActiveSelf());
    for (const char* control : {"Move_Turn_Joystick", "JumpButton", "PunchButton"}) {
        EXPECT_TRUE(place.Find(control).ActiveSelf()) << control;
    }
    EXPECT_TRUE(place.context.Logs().Contains("StartGameFromTutorial"));

    // A second visit with the same stored preferences: the flag keeps the panel closed, and the
    // controls must then not be hidden either.
    place.Load();
    place.Step();
    EXPECT_FALSE(place.Find("TutorialPanel").ActiveSelf());
    EXPECT_TRUE(place.Find("JumpButton").ActiveSelf());
}

TEST(GameStart, ATutorialSceneMarksTheHelpSeenWithoutShowingIt) {
    LevelScene place;
    PlaceSetup setup;
    setup.scene = "TutorialRoom";
    place.Load(setup);
    place.Step();
    EXPECT_TRUE(PrefsCodec::GetBool("Tutorial"));
    EXPECT_FALSE(place.Find("TutorialPanel").ActiveSelf());
}

TEST(GameStart, InSurvivalThereIsNoCameraSwingAndNoHelp) {
    LevelScene place;
    StartUI::GameType = StartUI::GameTypeMode::Survival;
    place.Load();
    place.Step();
    // Without the swing no start target is created at all, and the rig follows the character from
    // the first step.
    EXPECT_EQ(place.context.GetScene().Find("StartCameraTarget", true), nullptr);
    EXPECT_EQ(place.Find("Multipurpose Camera Rig").GetComponent<FollowCamera>()->Target.Get(),
              &place.Find("CharController"));
    EXPECT_FALSE(place.Find("TutorialPanel").ActiveSelf());
    // The flag stays unset because nothing was shown, so a later visit outside survival can still
    // show the help.
    EXPECT_FALSE(PrefsCodec::GetBool("Tutorial"));
}

TEST(GameStart, WithSoundOffThePlayerSourceIsSilencedAndTheMusicStaysOff) {
    LevelScene place;
    PrefsCodec::SetBool("SoundOnPref", false);
    place.Load();
    // Created between Load and Step, so it is already in place when the start work looks for the
    // music.
    SceneObject& music = place.context.Create("GameMusic");
    auto& source = music.AddComponent<AudioSource>();
    // Turned off so that the source cannot start by itself; if it plays, the game started it.
    source.PlayOnCreate = false;
    source.Clip = "Click";
    place.Step();
    EXPECT_FLOAT_EQ(place.Find("CharController").GetComponent<AudioSource>()->Volume, 0.0f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(GameStart, WithSoundOnTheMusicStarts) {
    LevelScene place;
    place.Load();
    SceneObject& music = place.context.Create("GameMusic");
    auto& source = music.AddComponent<AudioSource>();
    source.PlayOnCreate = false;
    source.SetClip("Click");
    place.Step();
    // The recorder ties the event to the GameMusic object, so the same clip played from another
    // source would not satisfy the check.
    EXPECT_TRUE(place.audio->Contains(AudioEventKind::Play, "Click", "GameMusic"));
    EXPECT_FLOAT_EQ(place.Find("CharController").GetComponent<AudioSource>()->Volume, 1.0f);
}

}  // namespace
}  // namespace bw
