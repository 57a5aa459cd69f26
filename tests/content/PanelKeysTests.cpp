/*
 * Works the welcome, pause and missions panels with keys, pad buttons and on-screen buttons, then
 * checks which panels are up, the time scale and whether quitting was requested. Tap and PadTap
 * feed the input and step the engine, and Up reads the outcome from the scene. Every test starts
 * from a freshly loaded place with the welcome panel showing, so a test about another panel must
 * spend its first press on closing that one. The same key can then mean something else on the next
 * press.
 */
#include "level/SoundSwitch.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"
#include "support/GameSceneContext.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace bw {
namespace {

// A key tapped for one frame, as a player would.
void Tap(test::GameSceneContext& ctx, const char* key) {
    // Press and release each get a frame of their own; queued together, both would fall into one
    // step. Two frames have passed when this returns, and the key is up again for the next tap.
    Input& input = *ctx.GetEngine().GetSubsystem<Input>();
    input.QueueKey(key, true);
    ctx.Step();
    input.QueueKey(key, false);
    ctx.Step();
}

// A gamepad button pressed for one frame.
void PadTap(test::GameSceneContext& ctx, const char* button) {
    Input& input = *ctx.GetEngine().GetSubsystem<Input>();
    input.QueuePadButton(button, true);
    ctx.Step();
    input.QueuePadButton(button, false);
    ctx.Step();
}

// An object that is not in the scene counts as not up, just like a hidden one. A false result
// therefore says more when the same name was seen up earlier in the test.
bool Up(test::GameSceneContext& ctx, const char* name) {
    const SceneObject* o = ctx.GetScene().Find(name, true);
    return o && o->ActiveInHierarchy();
}

TEST(PanelKeys, TheWelcomePanelClosesWithReturnSpaceOrEscape) {
    for (const char* key : {"return", "space", "escape"}) {
        // A new context for each key, because the key under test closes the panel and the next one
        // needs it open again.
        test::GameSceneContext ctx;
        ASSERT_TRUE(ctx.LoadPlace());
        ctx.Step(2);
        ASSERT_TRUE(Up(ctx, "TutorialPanel")) << "a first run greets the player";
        Tap(ctx, key);
        EXPECT_FALSE(Up(ctx, "TutorialPanel")) << key;
        EXPECT_TRUE(Up(ctx, "Move_Turn_Joystick")) << key;
        EXPECT_FALSE(Up(ctx, "PausePanel")) << key << " closed the welcome panel, it does not pause as well";
    }
}

// A phone's back key does what Escape does.
TEST(PanelKeys, TheBackKeyPausesAndResumesLikeEscape) {
    test::GameSceneContext ctx;
    ASSERT_TRUE(ctx.LoadPlace());
    ctx.Step(2);
    // Three taps of one key do three different things in turn: close the welcome panel, pause,
    // resume.
    Tap(ctx, "back");
    EXPECT_FALSE(Up(ctx, "TutorialPanel")) << "closes the welcome panel";
    Tap(ctx, "back");
    EXPECT_TRUE(Up(ctx, "PausePanel"));
    EXPECT_FLOAT_EQ(ctx.GetEngine().GetTime().TimeScale(), 0.0f);
    Tap(ctx, "back");
    EXPECT_FALSE(Up(ctx, "PausePanel"));
    EXPECT_FLOAT_EQ(ctx.GetEngine().GetTime().TimeScale(), 1.0f);
}

TEST(PanelKeys, EscapePausesTheHouseAndEscapeOrResumeCarriesOn) {
    test::GameSceneContext ctx;
    ASSERT_TRUE(ctx.LoadPlace());
    ctx.Step(2);
    // Return closes the welcome panel here, which leaves the first Escape below to pause.
    Tap(ctx, "return");
    Time& time = ctx.GetEngine().GetTime();
    ASSERT_FLOAT_EQ(time.TimeScale(), 1.0f);

    Tap(ctx, "escape");
    ASSERT_TRUE(Up(ctx, "PausePanel"));
    EXPECT_FLOAT_EQ(time.TimeScale(), 0.0f);
    for (const char* button : {"PauseResumeButton", "PauseHomeButton", "PauseQuitButton"})
        EXPECT_TRUE(Up(ctx, button)) << button;
    // Frames go on being stepped while the time scale is 0, and the panel must still answer Escape
    // afterwards, so its handling of keys cannot wait on scaled time.
    ctx.Step(10);
    EXPECT_TRUE(Up(ctx, "PausePanel")) << "stays up until the player chooses";

    Tap(ctx, "escape");
    EXPECT_FALSE(Up(ctx, "PausePanel"));
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.0f);

    Tap(ctx, "escape");
    ASSERT_TRUE(Up(ctx, "PausePanel")) << "pauses again";
    ctx.Press("PauseResumeButton");  // the panel goes with the press
    ctx.Step(2);
    EXPECT_FALSE(Up(ctx, "PausePanel"));
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.0f);
    EXPECT_FALSE(ctx.GetEngine().QuitRequested());
}

// The shipped bindings (content/input/bindings.txt) give a pad what the keys have.
TEST(PanelKeys, AGamepadClosesTheWelcomePanelWalksPawsAndPauses) {
    test::GameSceneContext ctx;
    ASSERT_TRUE(ctx.LoadPlace());
    Input& input = *ctx.GetEngine().GetSubsystem<Input>();
    auto button = [&](const char* name) { PadTap(ctx, name); };
    ctx.Step(2);
    ASSERT_TRUE(Up(ctx, "TutorialPanel"));
    button("a");
    EXPECT_FALSE(Up(ctx, "TutorialPanel"));

    SceneObject* pet = ctx.GetScene().Find("CharController");
    ASSERT_NE(pet, nullptr);
    const glm::vec3 start = pet->GetTransform().Position();
    // A stick is held, not tapped: the axis stays at -1 through the 30 steps until 0 is queued,
    // which has to happen before the paw and pause checks or the pet would walk on through them.
    input.QueuePadAxis("lefty", -1.0f);
    ctx.Step(30);
    // Measures distance only, so the direction of the walk is not checked.
    EXPECT_GT(glm::length(pet->GetTransform().Position() - start), 0.5f) << "the left stick walks the pet";
    input.QueuePadAxis("lefty", 0.0f);
    ctx.Step();

    // Cleared so that a HandlePunch line found below can only come from the X press, not from
    // anything logged earlier.
    ctx.Logs().Clear();
    button("x");
    EXPECT_TRUE(ctx.Logs().Contains("HandlePunch")) << "X is the paw";

    button("start");
    EXPECT_TRUE(Up(ctx, "PausePanel"));
    EXPECT_FLOAT_EQ(ctx.GetEngine().GetTime().TimeScale(), 0.0f);
    button("start");
    EXPECT_FALSE(Up(ctx, "PausePanel"));
}

// From the keyboard alone: the arrows choose on the pause panel and Return works the choice.
TEST(PanelKeys, TheArrowsReachEveryButtonOfThePausePanel) {
    test::GameSceneContext ctx;
    ASSERT_TRUE(ctx.LoadPlace());
    ctx.Step(2);
    Tap(ctx, "escape");  // closes the welcome panel
    Tap(ctx, "escape");
    ASSERT_TRUE(Up(ctx, "PausePanel"));
    auto* ui = ctx.GetEngine().GetSubsystem<UISystem>();
    std::set<std::string> reached;
    // The walk goes down, up and sideways and collects names in a set, so neither the order of the
    // buttons nor passing one twice matters. Nothing may be highlighted after a tap, hence the
    // null check.
    for (const char* key : {"down", "down", "down", "up", "up", "up", "right", "left"}) {
        Tap(ctx, key);
        if (Selectable* s = ui->Highlighted()) reached.insert(s->Name());
    }
    for (const char* button : {"PauseResumeButton", "PauseHomeButton", "PauseQuitButton"})
        EXPECT_TRUE(reached.count(button)) << button << " cannot be reached from the keyboard";
    // Starts wherever the walk ended and takes four steps at most, stopping early on the quit
    // button. If it never gets there, Return works some other button and the quit check fails.
    for (int i = 0; i < 4 && ui->Highlighted() && ui->Highlighted()->Name() != "PauseQuitButton"; ++i) Tap(ctx, "down");
    ASSERT_NE(ui->Highlighted(), nullptr);
    Tap(ctx, "return");
    EXPECT_TRUE(ctx.GetEngine().QuitRequested());
}

// On the pause panel a pad's first press shows the highlight on RESUME, and B resumes as Escape does.
TEST(PanelKeys, OnThePausePanelThePadHighlightsResumeFirstAndBResumes) {
    test::GameSceneContext ctx;
    ASSERT_TRUE(ctx.LoadPlace());
    auto button = [&](const char* name) { PadTap(ctx, name); };
    ctx.Step(2);
    // A closes the welcome panel, so that Start then finds the game running and pauses it.
    button("a");
    button("start");
    ASSERT_TRUE(Up(ctx, "PausePanel"));
    auto* ui = ctx.GetEngine().GetSubsystem<UISystem>();
    button("dpup");
    ASSERT_NE(ui->Highlighted(), nullptr);
    EXPECT_EQ(ui->Highlighted()->Name(), "PauseResumeButton");
    button("b");
    EXPECT_FALSE(Up(ctx, "PausePanel"));
    EXPECT_FLOAT_EQ(ctx.GetEngine().GetTime().TimeScale(), 1.0f);
    button("b");
    EXPECT_FALSE(Up(ctx, "PausePanel")) << "while playing B is the action button, it never pauses";
}

// A parent turning the sound off from the keyboard: up from RESUME to the sound switch, Return; it stays off.
TEST(PanelKeys, ThePausePanelsSoundSwitchIsReachedFromTheKeysAndTurnsTheSoundOff) {
    test::GameSceneContext ctx;
    ASSERT_TRUE(ctx.LoadPlace());
    ctx.Step(2);
    Tap(ctx, "escape");  // closes the welcome panel
    Tap(ctx, "escape");
    ASSERT_TRUE(Up(ctx, "PausePanel"));
    ASSERT_TRUE(SoundSwitch::IsOn());
    auto* ui = ctx.GetEngine().GetSubsystem<UISystem>();
    // The first arrow only shows the highlight on RESUME, and the second moves it up to the
    // switch. If down had already moved it, up would merely bring it back to RESUME.
    Tap(ctx, "down");
    Tap(ctx, "up");
    ASSERT_NE(ui->Highlighted(), nullptr);
    EXPECT_EQ(ui->Highlighted()->Name(), "PauseSoundButton");
    Tap(ctx, "return");
    EXPECT_FALSE(SoundSwitch::IsOn());
    const AudioMixer* mixer = ctx.GetEngine().GetSubsystem<AudioMixer>();
    ASSERT_NE(mixer, nullptr);
    // The volume is checked beside the switch, since the flag alone would not show that the mixer
    // followed it.
    EXPECT_FLOAT_EQ(mixer->MasterVolume(), 0.0f);
    EXPECT_TRUE(Up(ctx, "PausePanel")) << "the switch does not close the panel";
    // The highlight is still on the switch, so the same key turns the sound on again, which also
    // leaves the switch as the test found it.
    Tap(ctx, "return");
    EXPECT_TRUE(SoundSwitch::IsOn());
    EXPECT_FLOAT_EQ(mixer->MasterVolume(), 1.0f);
}

// The list of missions without a pointer: M or the pad's Y opens it, Escape or Start closes it.
TEST(PanelKeys, MOrYOpensTheMissionsAndEscapeOrStartClosesThem) {
    struct Case {
        bool pad;
        const char* open;
        const char* close;
    };
    // The closing key is used twice in each case: the keyboard taps escape, m, escape and the pad
    // start, y, start, the first tap being for the welcome panel.
    for (const Case& c : {Case{false, "m", "escape"}, Case{true, "y", "start"}}) {
        SCOPED_TRACE(c.open);
        test::GameSceneContext ctx;
        ASSERT_TRUE(ctx.LoadPlace());
        auto tap = [&](const char* name) { c.pad ? PadTap(ctx, name) : Tap(ctx, name); };
        ctx.Step(2);
        tap(c.close);  // the welcome panel
        ASSERT_FALSE(Up(ctx, "TutorialPanel"));
        tap(c.open);
        EXPECT_TRUE(Up(ctx, "MissionPanel"));
        tap(c.close);
        EXPECT_FALSE(Up(ctx, "MissionPanel"));
        EXPECT_FALSE(Up(ctx, "PausePanel")) << "closing the list does not pause as well";
    }
}

TEST(PanelKeys, ThePausePanelGoesHomeThroughTheLoadingSceneOrQuits) {
    {
        // In a block of its own, so that this context and its quit request are gone before the
        // second one is made, which must end with no quit requested.
        test::GameSceneContext ctx;
        ASSERT_TRUE(ctx.LoadPlace());
        ctx.Step(2);
        Tap(ctx, "escape");  // closes the welcome panel
        Tap(ctx, "escape");
        ASSERT_TRUE(Up(ctx, "PausePanel"));
        ctx.Press("PauseQuitButton");
        ctx.Step();
        // Press and release are sent in separate frames, as a pointer would; RESUME above needs
        // only the press.
        ctx.Release("PauseQuitButton");
        ctx.Step();
        EXPECT_TRUE(ctx.GetEngine().QuitRequested());
    }
    test::GameSceneContext ctx;
    ASSERT_TRUE(ctx.LoadPlace());
    ctx.Step(2);
    Tap(ctx, "escape");
    Tap(ctx, "escape");
    ASSERT_TRUE(Up(ctx, "PausePanel"));
    ctx.Press("PauseHomeButton");
    ctx.Step();
    ctx.Release("PauseHomeButton");
    std::string seen;
    // Leaves the loop on the first frame in another scene and gives up after 600 frames, in which
    // case the name is still Game and the check below fails.
    for (int frame = 0; frame < 600 && ctx.GetScene().Name() == "Game"; ++frame) ctx.Step();
    seen = ctx.GetScene().Name();
    EXPECT_TRUE(seen == "Loading" || seen == "VavEzoStart") << "went to " << seen;
    // Home was chosen while paused at time scale 0, which must not carry over into the next scene.
    EXPECT_FLOAT_EQ(ctx.GetEngine().GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(ctx.GetEngine().QuitRequested());
}

}  // namespace
}  // namespace bw
