/*
 * Feeds keys, gamepad controls, touches and the mouse into the input system and checks that they
 * all end up in one per-frame record of named axes and actions. Events are queued first and take
 * effect at the next step, which fills the record and lets the joystick and buttons react to it.
 * The bindings text decides which control feeds which name, and the parser tests pin down how
 * faulty text is reported.
 */
#include "InputTestContext.h"

#include "platform/input/InputBindings.h"
#include "platform/input/TouchButton.h"
#include "platform/input/VirtualJoystick.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace bw {
namespace {

using test::InputTestContext;

// Several controls may feed one name. The stick's vertical axis is negative when pushed up, hence
// the -1 that turns lefty -1 into Vertical +1. A trigger is an analog axis, yet it can be bound to
// an action like a button.
constexpr const char* cBindings = R"(# walking, jumping, pausing
deadzone 0.25
key w axis Vertical 1
key s axis Vertical -1
key d axis Horizontal 1
pad lefty axis Vertical -1
pad leftx axis Horizontal
pad dpup axis Vertical 1
key space action Jump
pad a action Jump
key escape action Back
pad start action Back
pad righttrigger action Jump
)";

// A joystick as the places have it, at its default spot, and the bindings above.
struct Controls {
    Controls() : stick(c.Create("Move_Turn_Joystick").AddComponent<VirtualJoystick>()) {
        c.Bind(cBindings);
        // The tests' finger positions depend on this spot and radius: y grows downwards, so (200,
        // 460) is 100 above the center and means fully up, and (150, 560) is half left.
        stick.Center = {200, 560};
        stick.Radius = 100;
        c.Step();
    }
    // Must stay declared before stick: members are initialized in declaration order, and stick's
    // initializer already creates its object through c.
    InputTestContext c;
    VirtualJoystick& stick;
};

TEST(InputRecord, AKeyAGamepadAndATouchDragProduceTheSameRecord) {
    struct Case {
        const char* what;
        std::function<void(Input&, int frame)> act;
    };
    // Each source is given over two frames: a finger goes down on the stick, then moves.
    const Case forward[] = {
        {"key w", [](Input& in, int) { in.QueueKey("w", true); }},
        {"left stick pushed up", [](Input& in, int) { in.QueuePadAxis("lefty", -1.0f); }},
        {"pad up", [](Input& in, int) { in.QueuePadButton("dpup", true); }},
        {"finger dragged up the joystick",
         [](Input& in, int frame) {
             if (frame == 0) in.QueueTouch(3, 200, 560, TouchPhase::Began);
             if (frame == 1) in.QueueTouch(3, 200, 460, TouchPhase::Moved);
         }},
        {"mouse dragged up past the joystick's rim",
         [](Input& in, int frame) {
             if (frame == 0) in.QueuePointer(200, 560, true);
             // This is 140 above the center with a radius of 100; the axis must still read 1, not
             // 1.4.
             if (frame == 1) in.QueuePointer(200, 420, true);
         }},
    };
    // Records are compared whole, so a source that also set another axis or an action would fail.
    InputRecord expected;
    expected.SetAxis("Vertical", 1.0f);
    for (const Case& k : forward) {
        Controls s;
        // Keys and pad controls are queued again in all three frames, while finger and mouse queue
        // nothing in the last one and must keep their value.
        for (int frame = 0; frame < 3; ++frame) {
            k.act(s.c.In(), frame);
            s.c.Step();
        }
        EXPECT_EQ(s.c.In().Record(), expected) << k.what << ": " << s.c.In().Record().Describe();
        EXPECT_EQ(s.stick.Axes(), glm::vec2(0, 1)) << k.what;
    }

    const Case jump[] = {
        {"space", [](Input& in, int) { in.QueueKey("space", true); }},
        {"pad A", [](Input& in, int) { in.QueuePadButton("a", true); }},
        {"right trigger pulled", [](Input& in, int) { in.QueuePadAxis("righttrigger", 1.0f); }},
    };
    for (const Case& k : jump) {
        Controls s;
        // Queued once only: the control counts as down until a release arrives, so the second step
        // sees it held but no longer newly pressed.
        k.act(s.c.In(), 0);
        s.c.Step();
        EXPECT_TRUE(s.c.In().Record().Pressed("Jump")) << k.what;
        EXPECT_TRUE(s.c.In().Record().Held("Jump")) << k.what;
        s.c.Step();
        EXPECT_FALSE(s.c.In().Record().Pressed("Jump")) << k.what << ": one press, however long it is held";
        EXPECT_TRUE(s.c.In().Record().Held("Jump")) << k.what;
    }
}

TEST(InputRecord, SourcesAddUpAFingerWinsAndAStickRestsInsideItsDeadZone) {
    Controls s;
    Input& in = s.c.In();
    in.QueueKey("w", true);
    in.QueueKey("d", true);
    in.QueuePadAxis("lefty", -0.2f);  // inside the dead zone: nothing
    s.c.Step();
    EXPECT_EQ(in.Record().Axis("Vertical"), 1.0f);
    EXPECT_EQ(in.Record().Axis("Horizontal"), 1.0f);
    // Looks at the pad directly, since Vertical is already 1 from the w key.
    EXPECT_EQ(in.PadAxis("lefty"), 0.0f);

    in.QueueKey("s", true);  // w and s cancel out
    s.c.Step();
    EXPECT_EQ(in.Record().Axis("Vertical"), 0.0f);
    EXPECT_EQ(s.stick.Axes(), glm::vec2(1, 0));

    in.QueueTouch(1, 200, 560, TouchPhase::Began);
    // (150 - 200) / 100 = -0.5. The d key still says +1, so adding the two would give 0.5; the
    // finger has to replace the keys.
    in.QueueTouch(1, 150, 560, TouchPhase::Moved);  // half left, whatever the keys say
    s.c.Step();
    EXPECT_EQ(s.stick.Axes(), glm::vec2(-0.5f, 0));
    EXPECT_EQ(in.Record().Axis("Horizontal"), -0.5f);
    in.QueueTouch(1, 150, 560, TouchPhase::Ended);
    // The lifted finger is still listed in the frame that reports its end, so the keys take over
    // one step later.
    s.c.Step();
    s.c.Step();
    EXPECT_EQ(s.stick.Axes(), glm::vec2(1, 0)) << "the keys again once the finger lifts";

    // Half way out on the stick beyond the dead zone is a third of the way on the axis.
    in.QueueKey("d", false);
    in.QueuePadAxis("lefty", 0.0f);
    in.QueuePadAxis("leftx", 0.5f);
    s.c.Step();
    // The range beyond the dead zone is stretched back to 0..1, so the axis starts from 0 at the
    // edge instead of jumping to 0.25. Here 0.25 / 0.75 is about 0.333; w and s still cancel out,
    // and d was let go so that it adds nothing.
    EXPECT_NEAR(in.Record().Axis("Horizontal"), (0.5f - 0.25f) / 0.75f, 1e-5f);
}

TEST(InputRecord, AnUnpluggedPadLetsGoAndALockedJoystickIgnoresTheRecord) {
    Controls s;
    Input& in = s.c.In();
    in.QueuePadAxis("lefty", -1.0f);
    in.QueuePadButton("a", true);
    s.c.Step();
    ASSERT_EQ(s.stick.Axes(), glm::vec2(0, 1));
    s.stick.SetActivated(false);  // the action dispatcher's lock
    s.c.Step();
    EXPECT_EQ(s.stick.Axes(), glm::vec2(0, 0));
    EXPECT_EQ(in.Record().Axis("Vertical"), 1.0f) << "the record says what the player asks, the lock filters";
    // No new pad event is queued: the push was still in the record, so unlocking alone brings the
    // stick back.
    s.stick.SetActivated(true);
    s.c.Step();
    EXPECT_EQ(s.stick.Axes(), glm::vec2(0, 1));

    // Losing the pad acts as a release of all it held. Jump reports Released for one step, and
    // after the next step the record equals an empty one.
    in.QueuePadReset();
    s.c.Step();
    EXPECT_TRUE(in.Record().Released("Jump"));
    EXPECT_FALSE(in.Record().Held("Jump"));
    EXPECT_EQ(s.stick.Axes(), glm::vec2(0, 0));
    s.c.Step();
    EXPECT_EQ(in.Record(), InputRecord()) << in.Record().Describe();
}

// Both edges are reported although the key is already up when the step runs; looking only at the
// final key state would lose the tap.
TEST(InputRecord, AKeyTappedWithinOneFrameStillPressesItsAction) {
    Controls s;
    s.c.In().QueueKey("space", true);
    s.c.In().QueueKey("space", false);
    s.c.Step();
    EXPECT_TRUE(s.c.In().Record().Pressed("Jump"));
    EXPECT_TRUE(s.c.In().Record().Released("Jump"));
    EXPECT_FALSE(s.c.In().Record().Held("Jump"));
}

// A button the action presses; its message hides it, as a panel's close button hides its panel.
struct Closer : Component {
    int presses = 0;
    void Close() {
        ++presses;
        Object().SetActive(false);
    }
    // The button finds the method by this name, which must match its Message.
    static void Describe(ClassInfo<Closer>& c) { c.Operation("Close", &Closer::Close); }
};

TEST(InputRecord, AnActionPressesItsButtonOnlyWhereThePlaceHasOneAndAReleaseAfterItHidLogsNothing) {
    ComponentRegistry::Instance().Register<Closer>("InputRecordTestCloser");
    InputTestContext c;
    // Use points at a button that gets created below, Paw at an object that does not exist here.
    c.Bind("key return action Use\nkey f action Paw\naction Use presses CloseButton\naction Paw presses PunchButton\n");
    SceneObject& close = c.Create("CloseButton");
    auto& closer = close.AddComponent<Closer>();
    auto& button = close.AddComponent<TouchButton>();
    button.Message = "Close";
    button.Receiver = Ref<SceneObject>(close);
    c.Step();

    c.In().QueueKey("return", true);
    c.Step();
    EXPECT_EQ(closer.presses, 1);
    EXPECT_FALSE(close.ActiveSelf());
    // From here on the log must stay empty, both for the release that reaches a button now hidden
    // and for the action without a button.
    c.Logs().Clear();
    c.In().QueueKey("return", false);
    c.In().QueueKey("f", true);  // no PunchButton here: the paw key means nothing
    c.Step();
    c.In().QueueKey("f", false);
    c.Step();
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(c.Logs().Lines().empty()) << c.Logs().Lines().front().text;
}

TEST(InputBindings, ABadLineIsNamedByFileLineAndColumn) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"key w axis Vertical\n", "keys.txt:1:20: missing the value a held control gives the axis"},
        {"\n  key q0 action Jump\n", "keys.txt:2:7: unknown key \"q0\""},
        {"pad triggerz axis X\n", "keys.txt:1:5: unknown gamepad control \"triggerz\""},
        {"keys w action Jump\n", "keys.txt:1:1: unknown line \"keys\""},
        {"key w action Jump!\n", "keys.txt:1:14: \"Jump!\" is not a name"},
        {"key w axis Vertical 2\n", "keys.txt:1:21: the value must be a number from -1 to 1 and not 0, got \"2\""},
        {"key w axis Vertical 0\n", "keys.txt:1:21: the value must be a number"},
        {"key w jump\n", "keys.txt:1:7: expected action or axis, got \"jump\""},
        {"key w action Jump extra\n", "keys.txt:1:19: an action binding takes nothing after"},
        {"key w action Jump\n# again\nkey W action Jump\n", "keys.txt:3:1: the same binding is on line 1 already"},
        {"action Use press ActionButton\n", "keys.txt:1:12: expected \"presses\""},
        {"action Use presses\n", "keys.txt:1:19: an action line is: action ACTION presses OBJECT"},
        {"deadzone 1.5\n", "keys.txt:1:10: deadzone: expected a number from 0 to 0.9, got \"1.5\""},
        {"deadzone 0.1\ndeadzone 0.2\n", "keys.txt:2:1: deadzone is given twice"},
        {"pad a action \x01\n", "keys.txt:1:14: \"\\x01\" is not a name"},
    };
    for (const Case& k : cases) {
        auto parsed = InputBindings::Parse(k.text, "keys.txt");
        ASSERT_FALSE(parsed) << k.text;
        // Compares only the beginning of the message, so a table entry may stop before its end.
        EXPECT_EQ(parsed.Error().rfind(k.error, 0), 0u) << "got: " << parsed.Error() << "\nwanted: " << k.error;
    }
    // The text opens with a UTF-8 byte order mark, which must not spoil the first line. With no
    // deadzone line, the default applies.
    auto good = InputBindings::Parse("\xEF\xBB\xBF# comment only\n\nkey Space action Jump  # the bar\n"
                                     "pad lefty axis Vertical -1\n",
                                     "keys.txt");
    ASSERT_TRUE(good) << good.Error();
    ASSERT_EQ(good.Value().Bindings().size(), 2u);
    EXPECT_EQ(good.Value().Bindings()[0].control, "space");
    EXPECT_EQ(good.Value().Bindings()[1].value, -1.0f);
    EXPECT_EQ(good.Value().DeadZone(), InputBindings::cDefaultDeadZone);

    auto missing = InputBindings::Load("/nonexistent/bindings.txt");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find("/nonexistent/bindings.txt"), std::string::npos) << missing.Error();
}

}  // namespace
}  // namespace bw
