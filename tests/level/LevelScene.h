#pragma once

#include "level/Game.h"
#include "level/ScoringRecord.h"
#include "platform/core/ClassInfo.h"
#include "support/TestPlace.h"

#include <filesystem>
#include <string>
#include <vector>

namespace bw::test {

// A scoring record for the level controller to count, standing in for an object's ItemInteract.
class TestItem : public Component, public ScoringRecord {
  public:
    std::string InteractionGroup;
    const std::string& ScoringGroup() const override { return InteractionGroup; }
    static void Describe(ClassInfo<TestItem>& c) { c.Field("InteractionGroup", &TestItem::InteractionGroup); }
};

// "Main Camera", tagged "MainCamera". Kept apart from the physics includes: the graphics and physics headers
// both define bw::Ray.
void AddMainCamera(Scene& scene, float farClip);

// What a test place holds besides the player root, its pets and its HUD.
struct PlaceSetup {
    std::string scene = "Game";
    std::vector<std::string> petModels = {"Sammy", "Whiskers"};
    std::vector<std::string> itemGroups;         // one scoring record per entry
    std::vector<std::string> achievementGroups;  // one AchievementHandler per entry
    // One AchievementHandler per entry, "MissionObject<i>": {achievement name, group}.
    std::vector<std::pair<std::string, std::string>> missions;
    // The achievement front ("Services"), the mission panel and popup, and the time-trial panels and countdown.
    bool missionUi = false;
    float farClip = 1000.0f;
    bool joystickOnPlayer = true;
    bool cameraRig = true;
};

// A fresh run with the level's modules, tweens, audio recording and physics, content from tests/level/data, an
// empty memory store, and place scenes built in code:
//   "CharController" (tagged "Player", Game, AudioSource, a rigid body with a capsule) with one pet model per
//   name, each with "WearItems", "HatPoint", "GlassesPoint" and "MoustachePoint"; a HUD (score text, bar, star,
//   "LoadingLabel", unlock and tutorial panels, joystick and buttons, coin texts with a CoinsManager);
//   "Main Camera"; "Multipurpose Camera Rig" with a FollowCamera; the scoring records. With missionUi: "Services"
//   (LeaderboardServices); "MissionPanel" with "MissionScrollContent" and rows from "ui/MissionItem";
//   "MissionCompletePopup" with its "Title"; "TimeTrialPanel", "TimeTrialCompletePanel" with "TimeTrialScoreText",
//   and "TimerLabel" (a Text with its Timer), all hidden.
class LevelScene : public TestPlace {
  public:
    LevelScene();
    ~LevelScene();

    // Builds the place as a scene named setup.scene and switches to it (creation steps run); Step() runs the
    // start steps.
    Game& Load(const PlaceSetup& setup = {});
    // Registers an empty scene under that name, for loads to go to.
    void AddEmptyScene(const std::string& name);

    Game& GetGame();
    SceneObject& Find(std::string_view name) { return context.Find(name); }
    Engine& GetEngine() { return context.GetEngine(); }

    static std::filesystem::path DataFolder();
};

}  // namespace bw::test
