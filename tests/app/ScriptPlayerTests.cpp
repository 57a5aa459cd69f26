#include "ScriptPlayer.h"

#include "platform/input/ButtonPressers.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/input/VirtualJoystick.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// Plays a script into a test scene frame by frame, the way the runner does.
struct Player {
    explicit Player(const char* text) : script(Parse(text)), player(script) {
        RegisterInputModule();
        input = &c.GetEngine().AddSubsystem<Input>();
    }
    static InputScript Parse(const char* text) {
        auto parsed = InputScript::Parse(text, "test.input");
        EXPECT_TRUE(parsed) << parsed.Error();
        return parsed ? parsed.Value() : InputScript::Parse("", "empty").Value();
    }
    // Runs one frame; false once the script has quit.
    bool Frame() {
        const double end = c.GetTime().GameTime() + c.FrameSeconds();
        const bool more = player.BeforeFrame(c.GetEngine(), *input, end);
        c.Step();
        return more;
    }
    test::SceneTestContext c;
    InputScript script;
    ScriptPlayer player;
    Input* input = nullptr;
};

TEST(ScriptPlayer, ActionFiresInTheFirstFrameWhoseGameTimeReachesItsTime) {
    Player p("0.05 key space down\n");  // frames end at 1/60, 2/60, 3/60 = 0.05
    for (int frame = 1; frame <= 3; ++frame) {
        p.Frame();
        EXPECT_EQ(p.input->KeyDown("space"), frame == 3) << frame;
    }
}

TEST(ScriptPlayer, TapIsDownInItsFrameAndUpInTheNext) {
    Player p("0 tap 640 360\n");
    p.Frame();
    EXPECT_TRUE(p.input->PointerPressed());
    EXPECT_EQ(p.input->PointerPosition(), glm::vec2(640, 360));
    p.Frame();
    EXPECT_TRUE(p.input->PointerReleased());
    EXPECT_FALSE(p.input->PointerHeld());
}

TEST(ScriptPlayer, DragMovesThePointerEvenlyAndLiftsItAtTheEnd) {
    Player p("0 drag 0 0 100 50 0.05\n");  // three frames of movement
    std::vector<glm::vec2> positions;
    std::vector<bool> held;
    for (int frame = 0; frame < 5; ++frame) {
        p.Frame();
        positions.push_back(p.input->PointerPosition());
        held.push_back(p.input->PointerHeld());
    }
    EXPECT_EQ(held, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(positions[0], glm::vec2(0, 0));
    EXPECT_NEAR(positions[1].x, 33.33f, 0.1f);
    EXPECT_NEAR(positions[2].y, 33.33f, 0.1f);
    EXPECT_EQ(positions[3], glm::vec2(100, 50));
}

TEST(ScriptPlayer, DismissPressesAndReleasesAButtonOnScreenAndSkipsOneThatIsNot) {
    std::vector<std::pair<std::string, bool>> presses;
    ButtonPressers::Register("dismiss-test", [&presses](SceneObject& object, bool down) {
        presses.emplace_back(object.Name(), down);
        return true;
    });
    Player p("0 dismiss HelpPanel\n0 dismiss NoSuchPanel\n0.2 dismiss HelpPanel\n0.3 dismiss HelpPanel\n");
    SceneObject& panel = p.c.Create("HelpPanel");
    p.Frame();
    p.Frame();
    panel.SetActive(false);
    for (int i = 0; i < 15; ++i) p.Frame();
    panel.SetActive(true);
    p.Frame();
    panel.SetActive(false);  // the press closed it: no release follows
    for (int i = 0; i < 5; ++i) p.Frame();
    ButtonPressers::Unregister("dismiss-test");
    EXPECT_EQ(presses, (std::vector<std::pair<std::string, bool>>{
                           {"HelpPanel", true}, {"HelpPanel", false}, {"HelpPanel", true}}));
    for (const LogLine& line : p.c.Logs().Lines()) EXPECT_NE(line.level, LogLevel::Warning) << line.text;
}

TEST(ScriptPlayer, JoystickValueIsHeldOnTheMoveAxesAndQuitEndsTheRun) {
    Player p("0 joystick 0.5 -1\n0.1 quit\n");
    auto& first = p.c.Create("Move_Turn_Joystick").AddComponent<VirtualJoystick>();
    auto& second = p.c.Create("Other").AddComponent<VirtualJoystick>();
    second.HorizontalAxis = "LookX";  // a stick on other axes is not the script's
    second.VerticalAxis = "LookY";
    int frames = 0;
    while (p.Frame()) ++frames;
    EXPECT_EQ(frames, 5);  // the sixth frame reaches 0.1 s and is the last
    EXPECT_EQ(first.Axes(), glm::vec2(0.5f, -1));
    EXPECT_EQ(second.Axes(), glm::vec2(0, 0));
}

TEST(ScriptPlayer, ASceneLineWaitsForItsSceneAndTheLinesBelowCountFromTheEntry) {
    // Menu is entered at frame 30 (0.5 s); a is due 0.2 s later, in frame 41. Place is entered at frame 60 (1 s)
    // or, in the second case, early at frame 36, before its scene line came due at 0.7 s: an entry since the
    // previous scene line counts, and b is then due at once. c waits for a second entry of Menu, which never comes.
    struct Case {
        int placeFrame;
        std::vector<std::string> downs;  // key@frame
    };
    for (const Case& c : {Case{60, {"a@41", "b@65"}}, Case{36, {"a@41", "b@41"}}}) {
        Player p("0 scene Menu\n0.2 key a down\n0.2 scene Place\n0.1 key b down\n0.1 scene Menu\n0 key c down\n");
        p.player.SceneEntered("Empty", 0.0);
        std::vector<std::string> downs;
        for (int frame = 0; frame < 120; ++frame) {
            if (frame == 30) p.player.SceneEntered("Menu", p.c.GetTime().GameTime());
            if (frame == c.placeFrame) p.player.SceneEntered("Place", p.c.GetTime().GameTime());
            p.Frame();
            for (const char* key : {"a", "b", "c"}) {
                if (p.input->KeyDown(key)) downs.push_back(std::string(key) + "@" + std::to_string(frame));
            }
        }
        EXPECT_EQ(downs, c.downs) << "Place entered at frame " << c.placeFrame;
        const ScriptAction* waiting = p.player.WaitingForScene(p.c.GetTime().GameTime());
        ASSERT_NE(waiting, nullptr);
        EXPECT_EQ(waiting->name, "Menu");
        EXPECT_EQ(waiting->line, 5);
    }
}

// The script's joystick, key and pad lines against a player's keys and pad at the same frames (frame k ends at
// (k + 1) / 60 s).
TEST(ScriptPlayer, AScriptAndLiveKeysGiveTheSameRecordEveryFrame) {
    Player scripted("0 joystick 0 1\n0.1 key space down\n0.15 key space up\n0.3 joystick 0 0\n"
                    "0.32 stick lefty -1\n0.36 pad a down\n0.37 pad a up\n0.38 stick lefty 0\n");
    Player live("");
    for (Player* p : {&scripted, &live}) {
        auto bindings = InputBindings::Parse("key w axis Vertical 1\nkey space action Jump\n"
                                             "pad lefty axis Vertical -1\npad a action Jump\n",
                                             "test.bindings");
        ASSERT_TRUE(bindings) << bindings.Error();
        p->input->SetBindings(std::move(bindings.Value()));
    }
    auto& scriptedStick = scripted.c.Create("Move_Turn_Joystick").AddComponent<VirtualJoystick>();
    auto& liveStick = live.c.Create("Move_Turn_Joystick").AddComponent<VirtualJoystick>();
    int jumps = 0;
    for (int frame = 0; frame < 30; ++frame) {
        if (frame == 0) live.input->QueueKey("w", true);
        if (frame == 5) live.input->QueueKey("space", true);
        if (frame == 8) live.input->QueueKey("space", false);
        if (frame == 17) live.input->QueueKey("w", false);
        if (frame == 19) live.input->QueuePadAxis("lefty", -1.0f);
        if (frame == 21) live.input->QueuePadButton("a", true);
        if (frame == 22) live.input->QueuePadButton("a", false);
        if (frame == 22) live.input->QueuePadAxis("lefty", 0.0f);
        scripted.Frame();
        live.Frame();
        EXPECT_EQ(scripted.input->Record(), live.input->Record())
            << "frame " << frame << ": " << scripted.input->Record().Describe() << " against "
            << live.input->Record().Describe();
        EXPECT_EQ(scriptedStick.Axes(), liveStick.Axes()) << "frame " << frame;
        jumps += live.input->Record().Pressed("Jump") ? 1 : 0;
    }
    EXPECT_EQ(jumps, 2);
    EXPECT_EQ(liveStick.Axes(), glm::vec2(0, 0));
}

TEST(ScriptPlayer, JoystickWithoutAJoystickInTheSceneWarnsOnce) {
    Player p("0 joystick 1 0\n");
    p.Frame();
    p.Frame();
    EXPECT_EQ(p.c.Logs().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(p.c.Logs().Contains("the scene has no virtual joystick"));
}

}  // namespace
}  // namespace bw
