/*
 * Checks how the game moves between scenes by running a real engine frame by frame and asking
 * which scene is current afterwards. FlowPlace builds the shared setting, and its two fakes answer
 * under the names the flow calls, writing into the one list that Calls() returns. A press, a
 * queued key or a collision starts the change, and the following steps carry out its delay and its
 * load. A test that swaps a scene's builder must do so before the load that should meet it.
 * Objects found by name belong to the current scene, so they are looked up again after a change.
 */
#include "LevelScene.h"

#include "level/ChangeScene.h"
#include "level/HomeButton.h"
#include "level/LevelJump.h"
#include "level/LevelLoadCollider.h"
#include "level/LoadNextLevelButton.h"
#include "level/Loading.h"
#include "level/PrefsCodec.h"
#include "level/Quit.h"
#include "level/ResumeButton.h"
#include "level/SoundToggle.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LeaderboardServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw {
namespace {

using test::LevelScene;
using test::PlaceSetup;

// The fronts of systems the scene flow calls by name, recording what they were asked.
std::vector<std::string>& Calls() {
    // A function-local static is built on first use and lives until the process ends. Both fakes
    // append to it, so the order across them is kept, but entries also outlast a test unless they
    // are cleared.
    static std::vector<std::string> calls;
    return calls;
}

// Shows no advert; it only notes the request and its flag, so a forced one leaves "advert true".
class FakeAdMediation : public Component {
  public:
    void ShowInterstitalAd(bool force) { Calls().push_back(std::string("advert ") + (force ? "true" : "false")); }
    // The operation is published under this exact string, spelling included, because the flow
    // looks it up by name. With any other spelling the press would leave no entry in Calls().
    static void Describe(ClassInfo<FakeAdMediation>& c) {
        c.Operation("ShowInterstitalAd", &FakeAdMediation::ShowInterstitalAd);
    }
};

// Notes the requested scene without loading it. A networked change in these tests therefore leaves
// the current scene at "Game" and shows up only as an entry such as "match loads Beach".
class FakeMultiplayerGame : public Component {
  public:
    void LoadLevel(std::string name) { Calls().push_back("match loads " + name); }
    static void Describe(ClassInfo<FakeMultiplayerGame>& c) {
        c.Operation("LoadLevel", &FakeMultiplayerGame::LoadLevel);
    }
};

// A place from LevelScene with the scene flow's partners: an input, the mix, and the stand-in scenes a load can
// reach ("Loading", "VavEzoStart", "Beach").
struct FlowPlace {
    FlowPlace() {
        // The fakes are registered under the names "AdMediation" and "MultiplayerGame", not their
        // own class names, so that a lookup by component name finds them.
        ComponentRegistry& registry = ComponentRegistry::Instance();
        registry.Register<FakeAdMediation>("AdMediation");
        registry.Register<FakeMultiplayerGame>("MultiplayerGame");
        // Drops what an earlier test or an earlier table row recorded; expectations compare the
        // whole list, so a leftover entry would fail them.
        Calls().clear();
        input = &place.GetEngine().AddSubsystem<Input>();
        // Only the escape key is bound. The tests press the key and the components see the action
        // Back.
        input->SetBindings(InputBindings::Parse("key escape action Back\n", "flow.bindings").Value());
        mixer = &place.GetEngine().AddSubsystem<AudioMixer>();
        // These scenes are empty so that a load succeeds and then stops there. With an empty
        // "Loading", a trip home ends in that scene instead of running on to the start menu.
        for (const char* scene : {"Loading", "VavEzoStart", "Beach"}) place.AddEmptyScene(scene);
    }
    std::string SceneName() { return place.GetEngine().CurrentSceneName(); }
    Scene& GetScene() { return place.GetEngine().CurrentScene(); }

    LevelScene place;
    // Both pointers refer to subsystems of the engine inside place, so they must not be used once
    // this struct is gone.
    Input* input = nullptr;
    AudioMixer* mixer = nullptr;
};

// ---- the loading scene -----------------------------------------------------------------------------------------

TEST(LoadingScene, LabelShowsTheTruncatedPercentageUntilEightyThenOnlyLoading) {
    // The percentage is cut, not rounded: 0.456 gives 45.6 and shows 45%. The row at 0.8 pins the
    // boundary, which already belongs to the side without a number.
    const std::vector<std::pair<float, const char*>> cases = {
        {0.0f, "Loading... 0%"}, {0.456f, "Loading... 45%"}, {0.799f, "Loading... 79%"},
        {0.8f, "Loading..."},    {0.95f, "Loading..."},      {1.0f, "Loading..."},
    };
    for (const auto& [progress, text] : cases) EXPECT_EQ(Loading::LabelText(progress), text) << progress;
}

TEST(LoadingScene, LoadsTheStartMenuInTheBackgroundCountingOnItsLabel) {
    FlowPlace flow;
    Engine& engine = flow.place.GetEngine();
    // Replaces the empty "Loading" scene from FlowPlace with one that carries the real component
    // and a label for it to write on.
    engine.RegisterSceneBuilder("Loading", [](Scene& scene) {
        SceneObject& root = scene.CreateObject("Loader");
        root.AddComponent<Loading>().LoadLevelLabel = scene.CreateObject("LoadingText").AddComponent<Text>();
        return Status{};
    });
    ASSERT_TRUE(engine.LoadSceneNow("Loading").Ok());
    std::vector<std::string> shown;
    // The limit of 20 frames ends the loop even if the start menu never arrives; the check after
    // it then reports the failure.
    for (int frame = 0; frame < 20 && flow.SceneName() == "Loading"; ++frame) {
        flow.place.Step();
        // The step may have switched scenes, and the label exists only in the loading scene, so
        // the name is checked again before the label is read.
        if (flow.SceneName() == "Loading")
            shown.push_back(flow.place.Find("LoadingText").GetComponent<Text>()->GetText());
    }
    EXPECT_EQ(flow.SceneName(), "VavEzoStart");
    // The last frame, at 80%, shows "Loading..." and switches at its end.
    EXPECT_EQ(shown, (std::vector<std::string>{"Loading... 0%", "Loading... 20%", "Loading... 40%", "Loading... 60%"}));
}

// Uses a bare LevelScene because FlowPlace would register "VavEzoStart" and the load would
// succeed. The component also gets no label here, so it has to cope without one.
TEST(LoadingScene, WithoutAStartMenuItSaysSoAndStays) {
    LevelScene place;
    Engine& engine = place.GetEngine();
    engine.RegisterSceneBuilder("Loading", [](Scene& scene) {
        scene.CreateObject("Loader").AddComponent<Loading>();
        return Status{};
    });
    ASSERT_TRUE(engine.LoadSceneNow("Loading").Ok());
    place.Step(10);
    EXPECT_EQ(engine.CurrentSceneName(), "Loading");
    EXPECT_TRUE(place.context.Logs().Contains(LogLevel::Error, "no scene named \"VavEzoStart\""));
}

// ---- home button and back key ----------------------------------------------------------------------------------

struct HomeCase {
    const char* name;
    bool backKey;
    float delay;
    std::vector<std::string> calls;
};

// Both ways home share one sequence: time runs again at once, the delay passes, the label appears,
// then the scene loads. The rows differ in the delay and in whether an advert is asked for.
TEST(HomeButton, ButtonAndBackKeyGoHomeAfterTheirDelaysOnlyTheButtonWithAnAdvert) {
    const std::vector<HomeCase> cases = {
        {"button", false, HomeButton::cClickDelay, {"advert true"}},
        {"back key", true, HomeButton::cBackKeyDelay, {}},
    };
    for (const HomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        FlowPlace flow;
        flow.place.Load();
        flow.place.Step();
        flow.GetScene().CreateObject("Adverts").AddComponent<FakeAdMediation>();
        HomeButton& home = flow.GetScene().CreateObject("HomeButton").AddComponent<HomeButton>();
        // No frame runs between adding the component and this check, so the label must be found
        // while the component is being added.
        ASSERT_NE(home.LoadLevelLabel.Get(), nullptr) << "takes the scene's LoadingLabel";
        // An unlock panel had stopped the game; going home starts time again.
        flow.place.GetEngine().GetTime().SetTimeScale(0.0f);
        if (c.backKey) {
            // A queued key is only seen by the next step, whereas OnClick acts immediately. The
            // single step below brings both rows to the same point.
            flow.input->QueueKey("escape", true);
        } else {
            home.OnClick();
        }
        flow.place.Step();
        EXPECT_FLOAT_EQ(flow.place.GetEngine().GetTime().TimeScale(), 1.0f);
        EXPECT_EQ(Calls(), c.calls);
        SceneObject& label = flow.place.Find("LoadingLabel");
        // Stops 0.05 s short of the delay. The next 0.06 s carry the clock across it, at least
        // 0.01 s beyond, so the pair brackets the moment at which the load begins.
        flow.place.Simulate(c.delay - 0.05f);
        EXPECT_FALSE(label.ActiveSelf()) << "nothing loads before the delay";
        flow.place.Simulate(0.06f);
        EXPECT_TRUE(label.ActiveSelf());
        // rfind with position 0 can only match at the start, so this is a prefix test. The rest of
        // the text is left open.
        EXPECT_EQ(label.GetComponent<Text>()->GetText().rfind("Loading ", 0), 0u);
        flow.place.Step(10);
        EXPECT_EQ(flow.SceneName(), "Loading");
    }
}

// The first press has to block both the button and the back key until the trip ends. Two clicks
// and a key press must therefore leave exactly one advert entry.
TEST(HomeButton, ASecondPressOnTheWayHomeStartsNoSecondAdvertOrLoad) {
    FlowPlace flow;
    flow.place.Load();
    flow.place.Step();
    flow.GetScene().CreateObject("Adverts").AddComponent<FakeAdMediation>();
    HomeButton& home = flow.GetScene().CreateObject("HomeButton").AddComponent<HomeButton>();
    home.OnClick();
    home.OnClick();
    flow.input->QueueKey("escape", true);
    flow.place.Simulate(1.0f);
    EXPECT_EQ(flow.SceneName(), "Loading");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"advert true"}));
}

// A place's trip that fails leaves the player where they were, able to try again: the label goes, game time runs,
// and one error names the button and the place. The home button and the level controller's loads share this.
TEST(HomeButton, AFailedLoadStaysInThePlaceWithTimeRunningAndTheButtonWorksAgain) {
    FlowPlace flow;
    Engine& engine = flow.place.GetEngine();
    // Registering "Loading" again replaces the empty scene with a builder that reports failure, so
    // the trip breaks off during the load and not at the name lookup.
    engine.RegisterSceneBuilder("Loading", [](Scene&) { return Status::Failure("the file is cut short"); });
    flow.place.Load();
    flow.place.Step();
    HomeButton& home = flow.GetScene().CreateObject("HomeButton").AddComponent<HomeButton>();
    // This reference is used again after the failed load. That works because the place is kept and
    // not rebuilt.
    SceneObject& label = flow.place.Find("LoadingLabel");
    home.OnClick();
    flow.place.Simulate(1.0f);
    EXPECT_EQ(flow.SceneName(), "Game");
    EXPECT_FALSE(label.ActiveSelf());
    EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), 1.0f);
    EXPECT_TRUE(flow.place.context.Logs().Contains(
        LogLevel::Error, "HomeButton: the scene \"Loading\" could not be loaded; staying in Game"));

    // Puts a working builder back under the same name. The second press on the same button then
    // shows that the failure also lifted its block on repeated presses.
    flow.place.AddEmptyScene("Loading");
    home.OnClick();
    flow.place.Simulate(1.0f);
    EXPECT_EQ(flow.SceneName(), "Loading") << "a second press after the failure goes home";
}

// The same recovery, started from the level controller. No button delay is involved, so five
// frames are enough for the load to be tried and given up.
TEST(LoadLevel, AFailedLoadStaysInThePlaceWithTimeRunning) {
    FlowPlace flow;
    Engine& engine = flow.place.GetEngine();
    engine.RegisterSceneBuilder("Beach", [](Scene&) { return Status::Failure("the file is cut short"); });
    Game& game = flow.place.Load();
    flow.place.Step();
    game.LoadLevel("Beach", false);
    flow.place.Step(5);
    EXPECT_EQ(flow.SceneName(), "Game");
    EXPECT_FALSE(flow.place.Find("LoadingLabel").ActiveSelf());
    EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), 1.0f);
    EXPECT_TRUE(flow.place.context.Logs().Contains(
        LogLevel::Error, "LoadLevel: the scene \"Beach\" could not be loaded; staying in Game"));
}

// ---- scene changers --------------------------------------------------------------------------------------------

enum class Changer { Door, Jump, Networked };
// Pet is the place's own character and Ball a plain body made for the test. The networked variants
// also carry the fake match component.
enum class Mover { Pet, NetworkedPet, Ball, NetworkedBall };

// One row of the table: which changer is met by which body, the scene expected at the end and the
// exact list of recorded calls.
struct ChangerCase {
    const char* name;
    Changer changer;
    Mover mover;
    const char* sceneAfter;
    std::vector<std::string> calls;
};

// The pet (or a ball) flies at 6 m/s into the changer 2 m ahead; Bullet reports the touch.
void RunChanger(const ChangerCase& c) {
    SCOPED_TRACE(c.name);
    FlowPlace flow;
    flow.place.Load();
    flow.place.Step();
    Scene& scene = flow.GetScene();
    SceneObject& pet = flow.place.Find("CharController");
    SceneObject* mover = &pet;
    if (c.mover == Mover::Ball || c.mover == Mover::NetworkedBall) {
        // Moves the pet 20 m aside, so that only the ball can reach the gate and the outcome
        // cannot come from the pet.
        pet.GetTransform().SetPosition({20, 0, 0});
        mover = &scene.CreateObject("Ball");
        // Without gravity the ball keeps its height and flies straight along z into the gate.
        mover->AddComponent<RigidBody>().SetUseGravity(false);
        mover->AddComponent<SphereCollider>();
    }
    if (c.mover == Mover::NetworkedPet || c.mover == Mover::NetworkedBall) mover->AddComponent<FakeMultiplayerGame>();
    SceneObject& gate = scene.CreateObject("Gate");
    // The gate takes the mover's own x, so a flight along z meets it whichever body was chosen.
    gate.GetTransform().SetPosition({mover->GetTransform().Position().x, 0, 2.5f});
    // A door is a solid collider and answers to a collision; the other two are triggers that a
    // body passes into. With the wrong kind the changer would not get the event it waits for.
    gate.AddComponent<BoxCollider>().SetIsTrigger(c.changer != Changer::Door);
    switch (c.changer) {
        case Changer::Door: gate.AddComponent<ChangeScene>().SceneName = "Beach"; break;
        case Changer::Jump: gate.AddComponent<LevelJump>().levelName = "Beach"; break;
        case Changer::Networked: gate.AddComponent<LevelLoadCollider>().LevelName = "Beach"; break;
    }
    // The speed is set last, when the gate is complete, so no frame of the flight is spent before
    // there is something to hit.
    mover->GetComponent<RigidBody>()->SetVelocity({0, 0, 6});
    // Two metres at 6 m/s take about a third of a second. The limit of 120 frames matters for the
    // rows that expect no change, where the loop would otherwise not end.
    for (int frame = 0; frame < 120 && flow.SceneName() == "Game"; ++frame) flow.place.Step();
    EXPECT_EQ(flow.SceneName(), c.sceneAfter);
    EXPECT_EQ(Calls(), c.calls);
}

// The rows separate the three rules. A door opens for the pet only, a jump for either body, and a
// networked changer needs both the pet and a match component on it. It then asks the match to load
// and changes no scene itself.
TEST(SceneChangers, EachKindWithThePetAndWithAnotherBody) {
    const std::vector<ChangerCase> cases = {
        {"door, pet", Changer::Door, Mover::Pet, "Beach", {}},
        {"door, ball", Changer::Door, Mover::Ball, "Game", {}},
        {"jump, pet", Changer::Jump, Mover::Pet, "Beach", {}},
        {"jump, ball", Changer::Jump, Mover::Ball, "Beach", {}},
        {"networked, pet without a match", Changer::Networked, Mover::Pet, "Game", {}},
        {"networked, pet in a match", Changer::Networked, Mover::NetworkedPet, "Game", {"match loads Beach"}},
        {"networked, untagged body in a match", Changer::Networked, Mover::NetworkedBall, "Game", {}},
    };
    for (const ChangerCase& c : cases) RunChanger(c);
}

TEST(SceneChangers, TheOutsideDoorLeavesOnTheFirstTouchWithOneAchievementAndShowsTheLoadingLabel) {
    FlowPlace flow;
    flow.place.AddEmptyScene("Outside");
    flow.place.Load();
    flow.place.Step();
    Scene& scene = flow.GetScene();
    // The door's achievement needs this front in the scene; a place from FlowPlace is not given
    // one by its constructor.
    scene.CreateObject("Services").AddComponent<LeaderboardServices>();
    SceneObject& door = scene.CreateObject("Door");
    door.GetTransform().SetPosition({0, 0, 2.5f});
    door.AddComponent<BoxCollider>();
    door.AddComponent<ChangeScene>().SceneName = "Outside";
    flow.place.Find("CharController").GetComponent<RigidBody>()->SetVelocity({0, 0, 6});
    SceneObject& label = flow.place.Find("LoadingLabel");
    std::string shown;
    for (int frame = 0; frame < 120 && flow.SceneName() == "Game"; ++frame) {
        flow.place.Step();
        // The scene name is tested first because label belongs to the place. Once the scene has
        // changed, the short circuit keeps the old reference from being used.
        if (flow.SceneName() == "Game" && label.ActiveSelf()) shown = label.GetComponent<Text>()->GetText();
    }
    EXPECT_EQ(flow.SceneName(), "Outside");
    EXPECT_EQ(shown, ChangeScene::LoadingText);
    EXPECT_TRUE(PrefsCodec::GetBool("quillmoor_achievementGoOutside"));
    // The name has no catalogue entry; the popup says so and the door still opens on the first touch.
    EXPECT_TRUE(flow.place.context.Logs().Contains("achievementGoOutside"));
}

// The corridor is built by hand and LevelScene's Load is not called, so no level controller
// exists. The door has to load its scene without the controller's help, and the last check
// confirms that none appeared on the way.
TEST(SceneChangers, ADoorInASceneWithoutALevelControllerStillLeadsOn) {
    FlowPlace flow;
    Engine& engine = flow.place.GetEngine();
    engine.RegisterSceneBuilder("Corridor", [](Scene& scene) {
        SceneObject& pet = scene.CreateObject("CharController");
        // The corridor has no floor, so gravity would pull the pet down and away from the door's
        // centre line.
        pet.AddComponent<RigidBody>().SetUseGravity(false);
        pet.AddComponent<SphereCollider>();
        SceneObject& door = scene.CreateObject("Door");
        door.GetTransform().SetPosition({0, 0, 2.5f});
        door.AddComponent<BoxCollider>();
        door.AddComponent<ChangeScene>().SceneName = "Beach";
        return Status{};
    });
    ASSERT_TRUE(engine.LoadSceneNow("Corridor").Ok());
    flow.place.Find("CharController").GetComponent<RigidBody>()->SetVelocity({0, 0, 6});
    for (int frame = 0; frame < 120 && flow.SceneName() == "Corridor"; ++frame) flow.place.Step();
    EXPECT_EQ(flow.SceneName(), "Beach");
    EXPECT_EQ(Game::Instance.Get(), nullptr);
}

TEST(SceneChangers, ADoorToASceneThisGameDoesNotShipSaysSoAndThePlaceGoesOn) {
    FlowPlace flow;
    flow.place.Load();
    flow.place.Step();
    // The door has no collider; LoadLevel is called directly, because the subject is the unknown
    // name and not the touch. "Moon" has no builder, so the request ends in a warning.
    ChangeScene& door = flow.GetScene().CreateObject("Door").AddComponent<ChangeScene>();
    door.SceneName = "Moon";
    door.LoadLevel();
    flow.place.Step();
    EXPECT_EQ(flow.SceneName(), "Game");
    EXPECT_TRUE(flow.place.context.Logs().Contains(LogLevel::Warning, "\"Moon\" is not part of this game yet"));
}

// ---- panel buttons and quitting ----------------------------------------------------------------------------------

TEST(PanelButtons, ResumeClosesTheUnlockPanelAndNextLevelAsksTheLevelController) {
    FlowPlace flow;
    flow.place.AddEmptyScene("Garden1");
    Game& game = flow.place.Load();
    flow.place.Step();
    SceneObject& panel = flow.place.Find("LevelUnlockedPanel");
    panel.SetActive(true);
    // Stops time as an open unlock panel would, so that the value 1 checked later can only come
    // from the resume button.
    flow.place.GetEngine().GetTime().SetTimeScale(0.0f);
    auto& resume = flow.GetScene().CreateObject("Resume").AddComponent<ResumeButton>();
    // The button closes the panel it is given, so it must be handed the one the level controller
    // uses.
    resume.LevelUnlockedPanel = game.LevelUnlockedPanel;
    resume.OnClick();
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FLOAT_EQ(flow.place.GetEngine().GetTime().TimeScale(), 1.0f);

    // The button is told neither a scene nor a controller. It has to reach the live controller,
    // which picks the level that follows the current one.
    flow.GetScene().CreateObject("Next").AddComponent<LoadNextLevelButton>().OnClick();
    flow.place.Step(10);
    EXPECT_EQ(flow.SceneName(), "Garden1") << "the House's next level";
}

TEST(Quitting, TheBackKeyQuitsTheGame) {
    FlowPlace flow;
    flow.GetScene().CreateObject("Quitter").AddComponent<Quit>();
    // One frame without a key shows that the component does not quit by itself. Quitting is only a
    // request recorded by the engine, so the test process carries on.
    flow.place.Step();
    EXPECT_FALSE(flow.place.GetEngine().QuitRequested());
    flow.input->QueueKey("escape", true);
    flow.place.Step();
    EXPECT_TRUE(flow.place.GetEngine().QuitRequested());
}

// ---- the sound switch ------------------------------------------------------------------------------------------

TEST(SoundSwitch, TurnedOffInTheMenuItStaysOffInThePlaceAndInTheNextMenu) {
    FlowPlace flow;
    Engine& engine = flow.place.GetEngine();
    // Replaces the empty start menu with one that has music and the switch. The builder runs again
    // at each load, so the second visit starts from fresh components.
    engine.RegisterSceneBuilder("VavEzoStart", [](Scene& scene) {
        SceneObject& camera = scene.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>();
        auto& music = camera.AddComponent<AudioSource>();
        // Looping keeps the clip from running out, so a stopped source below means that the switch
        // stopped it.
        music.Loop = true;
        music.SetClip("Click");
        auto& toggle = scene.CreateObject("SoundButton").AddComponent<SoundToggle>();
        toggle.SoundOnSprite = "ui/SoundOn";
        toggle.SoundOffSprite = "ui/SoundOff";
        toggle.SoundIcon = scene.CreateObject("SoundIcon").AddComponent<Image>();
        return Status{};
    });
    ASSERT_TRUE(engine.LoadSceneNow("VavEzoStart").Ok());
    flow.place.Step();
    // These three pointers hold only until the place is loaded further down; the second menu is
    // searched afresh.
    auto* toggle = flow.place.Find("SoundButton").GetComponent<SoundToggle>();
    auto* icon = flow.place.Find("SoundIcon").GetComponent<Image>();
    auto* music = flow.place.Find("Main Camera").GetComponent<AudioSource>();
    EXPECT_TRUE(toggle->SoundOn) << "on by default";
    EXPECT_EQ(icon->Sprite, "ui/SoundOff") << "the icon shows what a press does";
    EXPECT_TRUE(music->IsPlaying());

    toggle->ChangeSound();
    // The fallback is true, so false can only be read from a value that was really stored.
    EXPECT_FALSE(PrefsCodec::GetBool(SoundToggle::SoundOnPref, true));
    EXPECT_EQ(icon->Sprite, "ui/SoundOn");
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FLOAT_EQ(flow.mixer->MasterVolume(), 0.0f);

    // The place obeys the stored switch: the pet's own source is silenced and the mix stays silent.
    flow.mixer->SetMasterVolume(1.0f);
    flow.place.Load();
    flow.place.Step();
    EXPECT_FLOAT_EQ(flow.place.Find("CharController").GetComponent<AudioSource>()->Volume, 0.0f);
    // The mixer was raised to 1 just before the load, so a zero here was set by the place and is
    // not left over from the menu.
    EXPECT_FLOAT_EQ(flow.mixer->MasterVolume(), 0.0f);

    ASSERT_TRUE(engine.LoadSceneNow("VavEzoStart").Ok());
    flow.place.Step();
    // This is a new component from the second build, so it can know the earlier choice only
    // through the stored setting.
    EXPECT_FALSE(flow.place.Find("SoundButton").GetComponent<SoundToggle>()->SoundOn);
    EXPECT_EQ(flow.place.Find("SoundIcon").GetComponent<Image>()->Sprite, "ui/SoundOn");
    EXPECT_FALSE(flow.place.Find("Main Camera").GetComponent<AudioSource>()->IsPlaying());

    // Switching on again must undo both effects: the music starts and the master volume returns
    // from 0 to 1.
    flow.place.Find("SoundButton").GetComponent<SoundToggle>()->ChangeSound();
    EXPECT_TRUE(flow.place.Find("Main Camera").GetComponent<AudioSource>()->IsPlaying());
    EXPECT_FLOAT_EQ(flow.mixer->MasterVolume(), 1.0f);
}

}  // namespace
}  // namespace bw
