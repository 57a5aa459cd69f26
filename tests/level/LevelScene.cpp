/*
 * Assembles a level place in code and hands tests its Game controller. Load registers Build under
 * the scene's name, loads that scene at once and returns the Game found through Game::Instance.
 * Build makes the player root first, because the pets hang under it and the HUD objects are
 * assigned to fields of the Game it carries. The content root is shared static state: the
 * constructor points it at the test data and the destructor resets it, so the lifetimes of two
 * places must not overlap.
 */
#include "LevelScene.h"
#include <cstdlib>

#include "frontend/WearItems.h"
#include "level/AchievementHandler.h"
#include "level/CoinsManager.h"
#include "level/LevelModule.h"
#include "level/Timer.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/CameraModule.h"
#include "platform/camera/FollowCamera.h"
#include "platform/graphics/GraphicsModule.h"
#include "platform/input/InputModule.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/ContentPaths.h"
#include "platform/scene/SceneModule.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "services/LeaderboardServices.h"

#include <gtest/gtest.h>

namespace bw::test {

namespace {

// Handed to the TestPlace constructor as its module list. TestItem is defined by the tests, so no
// engine or level module can register it and it is added here by name.
void RegisterAll() {
    RegisterLevelModule();
    RegisterPhysicsModule();
    RegisterAudioModule();
    RegisterUiModule();
    RegisterTweenModule();
    RegisterSceneModule();
    RegisterGraphicsModule();
    RegisterInputModule();
    RegisterCameraModule();
    ComponentRegistry::Instance().Register<TestItem>("TestItem");
}

SceneObject& Child(Scene& scene, const std::string& name, SceneObject* parent) {
    return scene.CreateObject(name, parent);
}

Text& Label(Scene& scene, const std::string& name, SceneObject* parent) {
    return Child(scene, name, parent).AddComponent<Text>();
}

// Runs as the builder of setup.scene. Most objects are wired by assigning them to Game's fields;
// the loading label and the camera rig are tied to Game only by the name constants it declares.
Status Build(Scene& scene, const PlaceSetup& setup) {
    SceneObject& root = scene.CreateObject(std::string(Game::PlayerRootName));
    root.SetTag("Player");
    Game& game = root.AddComponent<Game>();
    root.AddComponent<AudioSource>().PlayOnCreate = false;
    auto& body = root.AddComponent<RigidBody>();
    // The place has no floor, so with gravity on the player could fall while a test simulates
    // seconds.
    body.SetUseGravity(false);
    root.AddComponent<CapsuleCollider>();
    if (setup.joystickOnPlayer) root.AddComponent<VirtualJoystick>().MoveSpeed = 3.0f;

    // One pet per entry, in the order of petModels. The three attachment points hang under the
    // head, not under the pet itself.
    for (const std::string& name : setup.petModels) {
        SceneObject& pet = Child(scene, name, &root);
        Child(scene, "WearItems", &pet).AddComponent<WearItems>();
        SceneObject& head = Child(scene, "Head", &pet);
        Child(scene, "HatPoint", &head);
        Child(scene, "GlassesPoint", &head);
        Child(scene, "MoustachePoint", &head);
        game.Pets.emplace_back(pet);
    }

    SceneObject& hud = scene.CreateObject("HUD");
    game.TotalScoreText = Label(scene, "TotalScoreText", &hud);
    game.LevelCompleteBar = Child(scene, "LevelCompleteBar", &hud).AddComponent<Image>();
    game.ScoreStarImage = Child(scene, "ScoreStar", &hud).AddComponent<Image>();
    Label(scene, std::string(Game::LoadingLabelName), &hud);
    game.ScoreTextParent = Child(scene, "ScorePopups", &hud);
    game.ScoreTextTemplate = "ui/ScoreText";
    game.DiamondParticleTemplate = "effects/DiamondSparkle";
    game.CoinCollectAudioClip = "Coin";
    game.ThudSounds = {"Thud", "Click"};
    SceneObject& unlock = Child(scene, "LevelUnlockedPanel", &hud);
    unlock.SetActive(false);
    game.LevelUnlockedPanel = unlock;
    SceneObject& tutorial = Child(scene, "TutorialPanel", &hud);
    tutorial.SetActive(false);
    game.TutorialPanel = tutorial;
    game.Joystick = Child(scene, "Move_Turn_Joystick", &hud);
    game.JumpButton = Child(scene, "JumpButton", &hud);
    game.HitButton = Child(scene, "PunchButton", &hud);
    SceneObject& action = Child(scene, "ActionButton", &hud);
    action.SetActive(false);
    game.ActionButton = action;
    auto& coins = Child(scene, "Coins", &hud).AddComponent<CoinsManager>();
    coins.CoinsText = Label(scene, "CoinsText", &hud);
    coins.DiamondsText = Label(scene, "DiamondsText", &hud);

    AddMainCamera(scene, setup.farClip);
    if (setup.cameraRig) scene.CreateObject(std::string(Game::CameraRigName)).AddComponent<FollowCamera>();

    for (size_t i = 0; i < setup.itemGroups.size(); ++i) {
        scene.CreateObject("Item" + std::to_string(i)).AddComponent<TestItem>().InteractionGroup = setup.itemGroups[i];
    }
    // The prefix here is Mission and in the next loop MissionObject, so both lists can be filled
    // in one setup without two objects sharing a name.
    for (size_t i = 0; i < setup.achievementGroups.size(); ++i) {
        scene.CreateObject("Mission" + std::to_string(i)).AddComponent<AchievementHandler>().AchievementGroup =
            setup.achievementGroups[i];
    }
    // The number is the entry's index, by which tests find the handler again: entry 0 becomes
    // MissionObject0.
    for (size_t i = 0; i < setup.missions.size(); ++i) {
        auto& handler = scene.CreateObject("MissionObject" + std::to_string(i)).AddComponent<AchievementHandler>();
        handler.AchivementName = setup.missions[i].first;
        handler.AchievementGroup = setup.missions[i].second;
    }
    // When this is off the scene has no LeaderboardServices at all, a case the mission tests use
    // on purpose.
    if (setup.missionUi) {
        scene.CreateObject("Services").AddComponent<LeaderboardServices>();
        SceneObject& panel = Child(scene, "MissionPanel", &hud);
        panel.SetActive(false);
        game.MissionPanel = panel;
        game.MissionScrollContent = Child(scene, "MissionScrollContent", &panel);
        game.MissionItemTemplate = "ui/MissionItem";
        SceneObject& popup = Child(scene, "MissionCompletePopup", &hud);
        Label(scene, "Title", &popup);
        popup.SetActive(false);
        game.MissionCompletePopup = popup;
        SceneObject& offer = Child(scene, "TimeTrialPanel", &hud);
        offer.SetActive(false);
        game.TimeTrialPanel = offer;
        SceneObject& result = Child(scene, "TimeTrialCompletePanel", &hud);
        game.TimeTrialScoreText = Label(scene, "TimeTrialScoreText", &result);
        result.SetActive(false);
        game.TimeTrialCompletePanel = result;
        Text& timerText = Label(scene, "TimerLabel", &hud);
        timerText.SetText("3:00");
        // The Timer shares the label's object, so hiding that object below covers the countdown
        // and its text together.
        timerText.Object().AddComponent<Timer>().timerLabel = timerText;
        timerText.Object().SetActive(false);
        game.TimerLabel = timerText;
    }
    return {};
}

}  // namespace

// Tests run from the repository root (BW_CONTENT_DIR names its content folder); the source file's own path is not
// used because build caches may compile it under a relative name.
std::filesystem::path LevelScene::DataFolder() {
    // With the variable set to /repo/content, parent_path gives /repo and the result is
    // /repo/tests/level/data.
    const char* content = std::getenv("BW_CONTENT_DIR");
    std::filesystem::path root =
        content ? std::filesystem::path(content).parent_path() : std::filesystem::current_path();
    return root / "tests/level/data";
}

LevelScene::LevelScene() : TestPlace({.modules = {RegisterAll}, .tweens = true, .audio = true}) {
    ContentPaths::SetRoot(DataFolder());
}

LevelScene::~LevelScene() { ContentPaths::SetRoot({}); }

Game& LevelScene::Load(const PlaceSetup& setup) {
    Engine& engine = context.GetEngine();
    // The engine keeps the builder after this call returns, so the lambda holds its own copy of
    // setup. A captured reference could dangle, as the default argument is a temporary.
    engine.RegisterSceneBuilder(setup.scene, [setup](Scene& scene) { return Build(scene, setup); });
    const Status loaded = engine.LoadSceneNow(setup.scene);
    // EXPECT is used because gtest's ASSERT macros return without a value, which a function
    // returning a reference can't do. After a failed load GetGame still runs.
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    return GetGame();
}

void LevelScene::AddEmptyScene(const std::string& name) {
    context.GetEngine().RegisterSceneBuilder(name, [](Scene&) { return Status{}; });
}

Game& LevelScene::GetGame() {
    Game* game = Game::Instance.Get();
    EXPECT_NE(game, nullptr);
    // The test has already been marked as failed. Adding a Game to the player root only gives the
    // caller a valid reference, so the rest of the test can run to its end.
    if (!game) return Find("CharController").AddComponent<Game>();
    return *game;
}

}  // namespace bw::test
