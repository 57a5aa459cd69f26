/*
 * Presses on-screen buttons by name, by finger and through ButtonPressers, then checks the
 * button's state and the messages its receiver gets. ButtonScene sets up one button with two
 * possible receivers, and MessageCounter records what arrives. Queued presses and touches are
 * handled in the next Step, while direct calls to ButtonPressers return their result at once.
 */
#include "InputTestContext.h"

#include "platform/input/ButtonPressers.h"
#include "platform/input/TouchButton.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

using test::InputTestContext;
using test::MessageCounter;

// Holds references to components living in the context's scene, so it must not outlive the context
// it was built from.
struct ButtonScene {
    explicit ButtonScene(InputTestContext& c)
        : pet(c.Create("Pet").AddComponent<MessageCounter>()), car(c.Create("Car").AddComponent<MessageCounter>()),
          button(c.Create("JumpButton").AddComponent<TouchButton>()) {
        MessageCounter::Register();
        // The message is plain text and has to match an operation name given in
        // MessageCounter::Describe.
        button.Message = "Jump";
        // Position, then size: the button covers x 1100..1200 and y 560..660, so touches at (1150,
        // 600) hit it.
        button.Rect = {1100, 560, 100, 100};
        button.SetReceiver(Ref<SceneObject>(pet.Object()));
        c.Step();
    }
    MessageCounter& pet;
    MessageCounter& car;
    TouchButton& button;
};

TEST(TouchButton, PressSendsItsMessageToTheReceiverAndThenToAChangedReceiver) {
    InputTestContext c;
    ButtonScene s(c);
    c.In().QueuePress("JumpButton", true);
    c.In().QueuePress("JumpButton", false);
    // This Step has to run before the receiver changes, otherwise the first press would still be
    // waiting when the car takes over.
    c.Step();
    s.button.SetReceiver(Ref<SceneObject>(s.car.Object()));
    c.In().QueuePress("JumpButton", true);
    c.Step();
    EXPECT_EQ(s.pet.received, (std::vector<std::string>{"Jump"}));
    EXPECT_EQ(s.car.received, (std::vector<std::string>{"Jump"}));
}

TEST(TouchButton, PressedAndReleasedLastOneFrameAndHeldLastsUntilRelease) {
    InputTestContext c;
    ButtonScene s(c);
    c.In().QueuePress("JumpButton", true);
    c.Step();
    EXPECT_TRUE(s.button.Pressed());
    EXPECT_TRUE(s.button.Held());
    // No new input here: Pressed drops after its one frame, while Held stays until a release
    // arrives.
    c.Step();
    EXPECT_FALSE(s.button.Pressed());
    EXPECT_TRUE(s.button.Held());
    c.In().QueuePress("JumpButton", false);
    c.Step();
    EXPECT_TRUE(s.button.Released());
    EXPECT_FALSE(s.button.Held());
    c.Step();
    EXPECT_FALSE(s.button.Released());
}

TEST(TouchButton, FingerOnItsOffsetAreaPressesAndLiftingReleases) {
    InputTestContext c;
    ButtonScene s(c);
    s.button.ReleaseMessage = "Punch";
    s.button.SetVerticalOffset(-200);                    // the button now spans y 360..460
    c.In().QueueTouch(4, 1150, 600, TouchPhase::Began);  // where it was: misses
    c.Step();
    EXPECT_FALSE(s.button.Held());
    // A new finger id, because finger 4 is still down from its miss. Its y of 400 is inside the
    // shifted 360..460.
    c.In().QueueTouch(5, 1150, 400, TouchPhase::Began);
    c.Step();
    EXPECT_TRUE(s.button.Pressed());
    c.In().QueueTouch(5, 900, 100, TouchPhase::Moved);  // sliding off keeps it held
    c.Step();
    EXPECT_TRUE(s.button.Held());
    c.In().QueueTouch(5, 900, 100, TouchPhase::Ended);
    c.Step();
    EXPECT_TRUE(s.button.Released());
    // The release message is sent although the finger lifted far outside the button.
    EXPECT_EQ(s.pet.received, (std::vector<std::string>{"Jump", "Punch"}));
}

TEST(TouchButton, ATapThatLiftsInTheFrameItBeganPressesThenReleasesTheNextFrame) {
    InputTestContext c;
    ButtonScene s(c);
    c.In().QueueTouch(2, 1150, 600, TouchPhase::Began);
    c.In().QueueTouch(2, 1150, 600, TouchPhase::Ended);
    c.Step();
    EXPECT_TRUE(s.button.Pressed());
    // The lift was queued with the touch but shows only now. Code that looks at Pressed and
    // Released once a frame therefore sees the two in separate frames.
    c.Step();
    EXPECT_TRUE(s.button.Released());
    EXPECT_EQ(s.pet.received, (std::vector<std::string>{"Jump"}));
}

TEST(TouchButton, WithInputHandlingOffItIgnoresPressesAndLetsGoOfAHeldOne) {
    for (const bool packageOff : {false, true}) {
        InputTestContext c;
        ButtonScene s(c);
        c.In().QueuePress("JumpButton", true);
        c.Step();
        // The package switch is static and applies to touch controls as a whole, while Activated
        // belongs to this one button.
        if (packageOff) {
            TouchControl::SetPackageEnabled(false);
        } else {
            s.button.Activated = false;
        }
        c.Step();
        // No release was queued, so it is the switch that lets the button go.
        EXPECT_FALSE(s.button.Held()) << packageOff;
        c.In().QueuePress("JumpButton", true);
        c.In().QueueTouch(1, 1150, 600, TouchPhase::Began);
        c.Step();
        // The one message is from the press before the switch. Neither the named press nor the
        // finger adds a second.
        EXPECT_EQ(s.pet.received.size(), 1u) << packageOff;
        EXPECT_TRUE(s.button.Object().ActiveSelf());
    }
}

TEST(TouchButton, AButtonWithoutAReceiverWarnsAndSendsNothing) {
    InputTestContext c;
    ButtonScene s(c);
    s.button.SetReceiver(nullptr);
    // Called directly, without the queue, so the warning is logged before any Step.
    s.button.Press();
    EXPECT_TRUE(c.Logs().Contains(LogLevel::Warning, "has no receiver for \"Jump\""));
}

// A button the input library does not know, pressed through its own operation.
struct OtherButton : Component {
    int presses = 0;
    void OnPress() { ++presses; }
    static void Describe(ClassInfo<OtherButton>& c) { c.Operation("OnPress", &OtherButton::OnPress); }
};

TEST(ButtonPressers, PressFallsBackToARegisteredPresserThenToAPressOperation) {
    InputTestContext c;
    ComponentRegistry::Instance().Register<OtherButton>("OtherButton");
    auto& plain = c.Create("PlainButton").AddComponent<OtherButton>();
    SceneObject& custom = c.Create("CustomButton");
    int customPresses = 0;
    // Returning false leaves the object to the next way of pressing, so PlainButton ends up at its
    // OnPress operation. Returning true claims the object, and only a press (down is true) is
    // counted.
    ButtonPressers::Register("test.custom", [&](SceneObject& o, bool down) {
        if (o.Name() != "CustomButton") return false;
        customPresses += down ? 1 : 0;
        return true;
    });
    EXPECT_TRUE(ButtonPressers::Press(c.GetScene(), "PlainButton"));
    // OtherButton has no release operation. The release still succeeds, and presses stays at 1.
    EXPECT_TRUE(ButtonPressers::Release(c.GetScene(), "PlainButton"));
    EXPECT_TRUE(ButtonPressers::Press(c.GetScene(), "CustomButton"));
    // The presser captures customPresses by reference, so it has to be removed before that local
    // goes out of scope.
    ButtonPressers::Unregister("test.custom");
    EXPECT_EQ(plain.presses, 1);
    EXPECT_EQ(customPresses, 1);
    (void)custom;
}

TEST(ButtonPressers, PressingANameThatIsNotAButtonFailsNamingIt) {
    InputTestContext c;
    c.Create("Rock");
    const Status missing = ButtonPressers::Press(c.GetScene(), "Nobody");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.Error().find("\"Nobody\": no active object"), std::string::npos) << missing.Error();
    const Status rock = ButtonPressers::Press(c.GetScene(), "Rock");
    EXPECT_FALSE(rock);
    EXPECT_NE(rock.Error().find("\"Rock\": it has no button"), std::string::npos) << rock.Error();
    // A queued press has no caller to return a Status to, so its failure shows up as a warning in
    // the log.
    c.In().QueuePress("Nobody", true);
    c.Step();
    EXPECT_TRUE(c.Logs().Contains(LogLevel::Warning, "Cannot press \"Nobody\""));
}

TEST(ButtonPressers, ReleasingAButtonThatThePressHidLogsNothing) {
    InputTestContext c;
    SceneObject& close = c.Create("CloseButton");
    c.In().QueuePress("CloseButton", true);
    c.Step();
    close.SetActive(false);  // what the panel's close button does to its panel
    // CloseButton has no button component, so the press itself may have logged something. Clearing
    // here makes the count below cover the release alone.
    c.Logs().Clear();
    c.In().QueuePress("CloseButton", false);
    c.Step();
    EXPECT_EQ(c.Logs().Count(LogLevel::Warning), 0u);
    EXPECT_TRUE(ButtonPressers::Release(c.GetScene(), "CloseButton"));
}

}  // namespace
}  // namespace bw
