// When the timed kinds act: delays, follow-on steps, camera hand-offs and repeated presses.

#include "ObjectEffectScene.h"

#include "interactions/AnimationInteraction.h"
#include "interactions/BuildSandCastleInteraction.h"
#include "interactions/DrunkInteraction.h"
#include "interactions/EnableObjectInteraction.h"
#include "interactions/ShaderPropertyInteraction.h"
#include "interactions/ToyRocketInteraction.h"
#include "interactions/TurnObjectInteraction.h"
#include "level/Game.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Scene.h"
#include "platform/effects/WobbleFilter.h"
#include "platform/graphics/Material.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace bw::test {

namespace {

// Counts the sounds started so far in the scene; other kinds of audio event are passed over.
size_t Plays(const ObjectEffectScene& scene) {
    size_t n = 0;
    for (const AudioEvent& e : scene.audio->Events()) n += e.kind == AudioEventKind::Play ? 1 : 0;
    return n;
}

TEST(EnableObjectInteraction, SwitchesAfterItsTimerAndOnlyThenSoundsAndHandsOn) {
    ObjectEffectScene scene;
    SceneObject& lamp = scene.Create("Lamp");
    SceneObject& glow = scene.Create("Glow");
    auto& enable = lamp.AddComponent<EnableObjectInteraction>();
    enable.SwitchedObject = glow;
    enable.DisableOnStart = true;
    enable.Timer = 2.0f;
    enable.InteractionAudio = "Click";
    ProbeInteraction& next = scene.AddProbe();
    enable.FollowOnInteraction = next;
    scene.Step();
    // DisableOnStart has switched the glow off in the first frame, which gives the press something
    // to switch on.
    EXPECT_FALSE(glow.ActiveSelf());
    enable.HandleInteraction();
    scene.Simulate(1.9f);
    EXPECT_FALSE(glow.ActiveSelf());
    EXPECT_EQ(next.Runs, 0);
    EXPECT_EQ(Plays(scene), 0u);
    scene.Simulate(0.2f);
    EXPECT_TRUE(glow.ActiveSelf());
    EXPECT_EQ(next.Runs, 1);
    EXPECT_EQ(Plays(scene), 1u);
}

// Uses the kind the other way round, to switch an object off. Once that is done the lamp loses its
// action tag, so the pet no longer acts on it, and the component goes too.
TEST(EnableObjectInteraction, RemoveOnCompleteUntagsAndRemovesItselfAfterTheSwitch) {
    ObjectEffectScene scene;
    SceneObject& lamp = scene.Create("Lamp");
    lamp.SetTag("SwitchOnObject");
    SceneObject& glow = scene.Create("Glow");
    auto& enable = lamp.AddComponent<EnableObjectInteraction>();
    enable.SwitchedObject = glow;
    enable.Enable = false;
    enable.RemoveOnComplete = true;
    Ref<EnableObjectInteraction> ref(&enable);
    scene.Step();
    // Without DisableOnStart the target is left as it was until the press.
    EXPECT_TRUE(glow.ActiveSelf());
    enable.HandleInteraction();
    scene.Step();
    EXPECT_FALSE(glow.ActiveSelf());
    EXPECT_EQ(lamp.Tag(), "Untagged");
    EXPECT_FALSE(ref);
}

// The follow-on does not wait for the fade, unlike the timed switch above. The value runs from 0
// to 1 in about a second: it lies between 0.2 and 0.8 after 0.5 s and is exactly 1 by 1.1 s.
TEST(ShaderPropertyInteraction, FollowOnRunsAtOnceWhileTheValueIsStillAtItsStart) {
    ObjectEffectScene scene;
    auto material = std::make_shared<Material>("Glow");
    // A value that is neither end of the fade, so the 0 read after the first frame shows that
    // starting the scene resets the property.
    material->SetFloat("_Emission", 0.7f);
    auto& shader = scene.Create("Lamp").AddComponent<ShaderPropertyInteraction>();
    shader.SetMaterial(material);
    shader.ShaderPropertyName = "_Emission";
    ProbeInteraction& next = scene.AddProbe();
    shader.FollowOnInteraction = next;
    scene.Step();
    EXPECT_FLOAT_EQ(material->GetFloat("_Emission"), 0.0f);
    shader.HandleInteraction();
    EXPECT_EQ(next.Runs, 1);
    EXPECT_FLOAT_EQ(material->GetFloat("_Emission"), 0.0f);
    scene.Simulate(0.5f);
    EXPECT_GT(material->GetFloat("_Emission"), 0.2f);
    EXPECT_LT(material->GetFloat("_Emission"), 0.8f);
    scene.Simulate(0.6f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Emission"), 1.0f);
}

// A press turns the filter on 1 s later and keeps it on for 5 s, so the first press alone would
// end at t = 6. The press at t = 3.1 must cancel that stop and set a new one, 3.1 + 1 + 5 = 9.1.
TEST(DrunkInteraction, PressWhileTheFilterIsOnKeepsItOnForTheFullTimeFromTheLatestStart) {
    ObjectEffectScene scene;
    auto& filter = scene.Create("View").AddComponent<WobbleFilter>();
    // Off from the outset, so that an enabled filter can only be the work of a press.
    filter.SetEnabled(false);
    auto& drunk = scene.Create("Drink").AddComponent<DrunkInteraction>();
    drunk.CameraFilter = filter;
    scene.Step();
    drunk.HandleInteraction();
    scene.Simulate(0.9f);
    EXPECT_FALSE(filter.Enabled());
    scene.Simulate(2.2f);  // t = 3.1: on since 1
    EXPECT_TRUE(filter.Enabled());
    drunk.HandleInteraction();  // on again at 4.1, until 9.1
    scene.Simulate(3.0f);       // t = 6.1: the first start's stop time has passed
    EXPECT_TRUE(filter.Enabled());
    scene.Simulate(3.2f);  // t = 9.3
    EXPECT_FALSE(filter.Enabled());
}

// CameraFilter is unset and the scene holds no filter to fall back on. With the start delay at 0
// the error is due within 0.1 s, and it names the object so the prop can be found.
TEST(DrunkInteraction, NoFilterAnywhereIsReportedOnce) {
    ObjectEffectScene scene;
    auto& drunk = scene.Create("Drink").AddComponent<DrunkInteraction>();
    drunk.StartDelay = 0;
    scene.Step();
    drunk.HandleInteraction();
    scene.Simulate(0.1f);
    EXPECT_TRUE(scene.context.Logs().Contains(LogLevel::Error, "DrunkInteraction: \"Drink\" has no CameraFilter"));
}

// The camera moves to the point during the press itself. At 3.5 s the thrust is over but the
// follow-on has not run; by 5.1 s the rocket is gone, the camera is back on the pet and the
// follow-on has run, so these last steps must survive the rocket's removal.
TEST(ToyRocketInteraction, CameraWatchesTheFlightThenReturnsToThePetAndTheFollowOnRuns) {
    ObjectEffectScene scene;
    FollowCamera& camera = scene.AddCameraRig();
    SceneObject& rocket = scene.AddBox("Rocket", glm::vec3(0.0f, 0.5f, 0.0f), true);
    rocket.GetTransform().SetEulerAngles(glm::vec3(-90.0f, 0.0f, 0.0f));
    // An object of its own and not a child of the rocket, so it does not fly along or vanish with
    // it.
    SceneObject& point = scene.Create("RocketCamPoint");
    auto& launch = rocket.AddComponent<ToyRocketInteraction>();
    launch.AutoCamPoint = point;
    ProbeInteraction& next = scene.AddProbe();
    launch.FollowOnInteraction = next;
    scene.Step();
    launch.HandleInteraction();
    EXPECT_EQ(camera.Target.Get(), &point);
    scene.Simulate(3.5f);
    // Reads the component directly, so the rocket must still exist at this moment.
    EXPECT_LE(launch.apply_force_timer, 0.0f);
    EXPECT_EQ(next.Runs, 0);
    scene.Simulate(1.6f);
    EXPECT_EQ(next.Runs, 1);
    // The pet root made by AddCameraRig, which was the target before the launch.
    EXPECT_EQ(camera.Target.Get(), &scene.context.Find("CharController"));
    EXPECT_EQ(scene.GetScene().Find("Rocket", true), nullptr);
}

// A press turns the door by 60 degrees from where it stands, not to a fixed angle: 0 to 60, then
// 60 to 120. The first turn is complete by 2.1 s, and the follow-on comes between then and 3.1 s.
TEST(TurnObjectInteraction, EachPressTurnsFurtherAndTheFollowOnComesAfterItsWait) {
    ObjectEffectScene scene;
    SceneObject& door = scene.Create("Door");
    auto& turn = scene.Create("DoorHandle").AddComponent<TurnObjectInteraction>();
    turn.OpenItem = door;
    turn.OpenDoorFromPoint = glm::vec3(0.0f, 10.0f, 0.0f);
    ProbeInteraction& next = scene.AddProbe();
    turn.FollowOnInteraction = next;
    scene.Step();
    turn.HandleInteraction();
    scene.Simulate(2.1f);
    EXPECT_NEAR(door.GetTransform().LocalEulerAngles().y, 60.0f, 0.1f);
    EXPECT_EQ(next.Runs, 0);
    scene.Simulate(1.0f);
    EXPECT_EQ(next.Runs, 1);
    // Pressed only after the first turn and its follow-on are finished, so the two turns do not
    // overlap.
    turn.HandleInteraction();
    scene.Simulate(2.1f);
    EXPECT_NEAR(door.GetTransform().LocalEulerAngles().y, 120.0f, 0.1f);
}

// The tag is read straight after the press with no frame between, so it must be dropped at once
// and not when the turn ends. That keeps the pet from using the handle again while the door is
// moving.
TEST(TurnObjectInteraction, RemoveInteractionUntagsAfterOneUse) {
    ObjectEffectScene scene;
    SceneObject& handle = scene.Create("DoorHandle");
    handle.SetTag("HitWithPawObject");
    auto& turn = handle.AddComponent<TurnObjectInteraction>();
    turn.OpenItem = scene.Create("Door");
    turn.RemoveInteraction = true;
    scene.Step();
    turn.HandleInteraction();
    EXPECT_EQ(handle.Tag(), "Untagged");
}

// The camera goes to the point at the press and is back on the pet by 2.1 s, just after TimeCam
// has passed.
TEST(AnimationInteraction, SetsTheTriggerAndShowsItFromTheCameraPointForItsTime) {
    ObjectEffectScene scene;
    FollowCamera& camera = scene.AddCameraRig();
    SceneObject& oven = scene.Create("Oven");
    // The animator is on a child while AnimationTarget names the parent, so the lookup has to
    // include children.
    Animator& animator = scene.Create("OvenDoor", &oven).AddComponent<Animator>();
    SceneObject& point = scene.Create("OvenCam");
    auto& animation = scene.Create("OvenButton").AddComponent<AnimationInteraction>();
    animation.AnimationTarget = oven;
    animation.TriggerName = "open";
    animation.AutoCamPoint = point;
    animation.TimeCam = 2.0f;
    scene.Step();
    animation.HandleInteraction();
    EXPECT_EQ(animator.TriggerCount("open"), 1);
    EXPECT_EQ(camera.Target.Get(), &point);
    scene.Simulate(2.1f);
    EXPECT_EQ(camera.Target.Get(), &scene.context.Find("CharController"));
}

// A camera point is set but TimeCam is left at its default. The point alone must not move the
// camera, as there would be no time after which to bring it back.
TEST(AnimationInteraction, NoCameraMoveWithoutATime) {
    ObjectEffectScene scene;
    FollowCamera& camera = scene.AddCameraRig();
    SceneObject* pet = camera.Target.Get();
    auto& animation = scene.Create("Toy").AddComponent<AnimationInteraction>();
    animation.AnimationTarget = scene.Create("ToyModel");
    animation.AnimationTarget->AddComponent<Animator>();
    animation.AutoCamPoint = scene.Create("ToyCam");
    scene.Step();
    animation.HandleInteraction();
    EXPECT_EQ(camera.Target.Get(), pet);
}

// A castle of three hidden pieces with everything its build talks to: pet model, partner, sand and
// follow-on. The pointers refer to objects owned by `scene`, so they are valid only as long as
// this struct lives, and `build` only until the build removes itself.
struct SandCastle {
    ObjectEffectScene scene;
    BuildSandCastleInteraction* build = nullptr;
    std::vector<SceneObject*> pieces;
    Animator* pet = nullptr;
    Animator* partner = nullptr;
    SceneObject* sand = nullptr;
    ProbeInteraction* next = nullptr;

    SandCastle() {
        Game& game = scene.AddGame();
        // The animated model is a child of the game's object and is handed over through PetPlayer;
        // the build reaches the pet's animator that way.
        SceneObject& model = scene.Create("Sammy", &game.Object());
        pet = &model.AddComponent<Animator>();
        game.PetPlayer = model;
        SceneObject& castle = scene.Create("SandCastle");
        castle.SetTag("BuildObject");
        // Placed along +X, which is the direction the facing test expects the pet to turn to.
        castle.GetTransform().SetPosition(glm::vec3(4.0f, 0.0f, 0.0f));
        build = &castle.AddComponent<BuildSandCastleInteraction>();
        for (int i = 0; i < 3; ++i) {
            pieces.push_back(&scene.AddHidden("Tower" + std::to_string(i), castle));
            build->SandCastlePieces.push_back(*pieces.back());
        }
        sand = &scene.AddHidden("Sand", castle);
        build->SandParticles = *sand;
        partner = &scene.Create("Kid").AddComponent<Animator>();
        build->PartnerAnimator = *partner;
        next = &scene.AddProbe();
        build->FollowOnInteraction = *next;
        // The first frame comes last, so the interaction starts with all its references filled in.
        scene.Step();
    }
};

// Pieces appear 3 s apart, at 2, 5 and 8 s, and the build closes at 9 s. Each moment is checked
// 0.1 s before and after. Finishing sets the idle and excited triggers, runs the follow-on, untags
// the castle and removes the component.
TEST(BuildSandCastleInteraction, ThreePiecesAppearInOrderAndTheBuildEndsAfterNineSeconds) {
    SandCastle s;
    // Taken before the press because `s.build` dangles once the component has removed itself; the
    // Ref reads as empty instead.
    Ref<BuildSandCastleInteraction> build(s.build);
    s.build->HandleInteraction();
    EXPECT_TRUE(s.sand->ActiveSelf());
    EXPECT_EQ(s.pet->TriggerCount("trigger_punch"), 1);
    const float pieceShownAt[] = {2.0f, 5.0f, 8.0f};
    float now = 0;
    for (int i = 0; i < 3; ++i) {
        // Moves on to 0.1 s before the next piece. For i = 1, `now` is 2.1, so 5.0 - 0.1 - 2.1 =
        // 2.8 s are simulated, reaching 4.9 s.
        s.scene.Simulate(pieceShownAt[i] - 0.1f - now);
        EXPECT_FALSE(s.pieces[i]->ActiveSelf()) << i;
        s.scene.Simulate(0.2f);
        now = pieceShownAt[i] + 0.1f;
        EXPECT_TRUE(s.pieces[i]->ActiveSelf()) << i;
        EXPECT_FALSE(s.sand->ActiveSelf()) << i;
        // The press itself sets the trigger once, and by the time a piece shows the count is a
        // multiple of three: 3, 6 and 9.
        EXPECT_EQ(s.pet->TriggerCount("trigger_punch"), 3 * (i + 1)) << i;
    }
    // From 8.1 s this runs 0.8 s more, to just before the end, where nothing of the finish may
    // have happened yet.
    s.scene.Simulate(8.9f - now);
    EXPECT_EQ(s.pet->TriggerCount("trigger_idle"), 0);
    EXPECT_EQ(s.next->Runs, 0);
    s.scene.Simulate(0.2f);
    EXPECT_EQ(s.pet->TriggerCount("trigger_idle"), 1);
    EXPECT_EQ(s.partner->TriggerCount("trigger_excited"), 1);
    EXPECT_EQ(s.next->Runs, 1);
    EXPECT_EQ(s.scene.context.Find("SandCastle").Tag(), "Untagged");
    EXPECT_FALSE(build);
}

// Read right after the press without a frame, so the turn is immediate. For a forward vector of
// length 1, x above 0.99 means within about 8 degrees of +X, and y near 0 means the pet stays
// level.
TEST(BuildSandCastleInteraction, PetTurnsToFaceTheCastleWithoutTilting) {
    SandCastle s;
    s.build->HandleInteraction();
    const glm::vec3 forward = s.scene.context.Find("CharController").GetTransform().Forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    EXPECT_GT(forward.x, 0.99f);
}

// The second press comes 1 s into the build. Ten seconds in all cover the 9 s build, and nine
// punches are exactly one build's worth: a restarted or second build would raise that count.
TEST(BuildSandCastleInteraction, SecondPressWhileBuildingIsIgnored) {
    SandCastle s;
    s.build->HandleInteraction();
    s.scene.Simulate(1.0f);
    s.build->HandleInteraction();
    s.scene.Simulate(9.0f);
    EXPECT_EQ(s.pet->TriggerCount("trigger_punch"), 9);
    EXPECT_EQ(s.next->Runs, 1);
}

}  // namespace

}  // namespace bw::test
