/*
 * Exercises the bindings through which buttons and toggles call operations on other objects. A
 * test pushes CallBindings into OnClick or OnValueChanged, sets the control off by a tap, by name
 * or by a direct call, and compares the strings a CallRecorder on a separate receiver has
 * gathered. Input that is queued needs a Step of the context before its effect can be checked.
 * Menu and Options build a whole new scene where they are declared, so recorded calls do not carry
 * over between tests.
 */
#include "UiTestContext.h"

#include "platform/input/ButtonPressers.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

using Strings = std::vector<std::string>;

// Leaving out arg gives an empty CallArg, which means no constant: a button then calls the
// operation bare, and a toggle passes its new state instead. The component name is fixed, so the
// target must carry a CallRecorder.
CallBinding Bind(SceneObject& target, std::string operation, CallArg arg = {}) {
    return CallBinding{Ref<SceneObject>(target), "CallRecorder", std::move(operation), std::move(arg)};
}

// The members build the scene through their initializers, which run in declaration order. ctx must
// stay first and canvas before button, because each later line uses the earlier ones.
struct Menu {
    UiTestContext ctx;
    Canvas& canvas = ctx.MakeCanvas();
    Button& button = ctx.MakeButton("PlayButton", canvas.Object(), {0, 0}, {100, 100});
    SceneObject& receiver = ctx.Create("Receiver");
    CallRecorder& recorder = receiver.AddComponent<CallRecorder>();
};

TEST(UiButton, ClickCallsEachBindingWithItsConstantArgument) {
    struct Case {
        const char* operation;
        CallArg arg;
        const char* expected;
    };
    const Case cases[] = {
        {"Ping", CallArg{}, "Ping"},
        {"Flag", CallArg{true}, "Flag true"},
        {"Count", CallArg{3}, "Count 3"},
        {"Ratio", CallArg{0.5f}, "Ratio 0.5"},
        {"Ratio", CallArg{2}, "Ratio 2."},  // ints widen to floats
        {"Say", CallArg{std::string("hello")}, "Say hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A new Menu for each row keeps the recorder down to the one call that row makes.
        Menu m;
        m.button.OnClick.push_back(Bind(m.receiver, c.operation, c.arg));
        m.ctx.Click({50, 50});
        EXPECT_EQ(m.recorder.calls, Strings{c.expected});
    }
}

TEST(UiButton, BindingsRunInOrderThenListeners) {
    Menu m;
    m.button.OnClick.push_back(Bind(m.receiver, "Count", 1));
    m.button.OnClick.push_back(Bind(m.receiver, "Count", 2));
    // The listener writes into the same list as the bindings, so a single comparison proves the
    // order across both kinds. The id is kept because RemoveListener needs it.
    const int id = m.button.AddListener([&] { m.recorder.calls.push_back("listener"); });
    EXPECT_TRUE(m.button.Click());
    EXPECT_EQ(m.recorder.calls, (Strings{"Count 1", "Count 2", "listener"}));
    m.button.RemoveListener(id);
    m.recorder.calls.clear();
    m.button.Click();
    EXPECT_EQ(m.recorder.calls, (Strings{"Count 1", "Count 2"}));
}

TEST(UiButton, ABindingThatDoesNotFitWarnsAndTheRestStillRun) {
    Menu m;
    // Count wants an int, so this binding is skipped with a warning, as is the unknown operation
    // after it. Ping is pushed last to show that neither failure ends the run.
    m.button.OnClick.push_back(Bind(m.receiver, "Count", std::string("three")));
    m.button.OnClick.push_back(Bind(m.receiver, "Nope"));
    m.button.OnClick.push_back(Bind(m.receiver, "Ping"));
    m.button.Click();
    EXPECT_EQ(m.recorder.calls, Strings{"Ping"});
    EXPECT_TRUE(m.ctx.Logs().Contains(LogLevel::Warning, "expected int, got string"));
    EXPECT_TRUE(m.ctx.Logs().Contains(LogLevel::Warning, "Nope"));
}

TEST(UiButton, PressByNameClicksLikeATap) {
    Menu m;
    m.button.OnClick.push_back(Bind(m.receiver, "Ping"));
    EXPECT_TRUE(ButtonPressers::Press(m.ctx.GetScene(), "PlayButton").Ok());
    EXPECT_TRUE(ButtonPressers::Release(m.ctx.GetScene(), "PlayButton").Ok());
    // The queued press is acted on during Step, while the calls around it need no step. The three
    // routes together must add up to exactly three Pings.
    m.ctx.In().QueuePress("PlayButton", true);
    m.ctx.Step();
    EXPECT_TRUE(UISystem::PressButtonByName(m.ctx.GetScene(), "PlayButton").Ok());
    EXPECT_EQ(m.recorder.calls, (Strings{"Ping", "Ping", "Ping"}));
}

TEST(UiButton, PressByNameNamesWhatIsMissing) {
    Menu m;
    const Status missing = UISystem::PressButtonByName(m.ctx.GetScene(), "Nowhere");
    EXPECT_NE(missing.Error().find("\"Nowhere\": no active object"), std::string::npos);
    // Receiver exists and is active but has no Button, so it gets past the lookup that stops
    // "Nowhere" and reaches the second message.
    const Status noControl = UISystem::PressButtonByName(m.ctx.GetScene(), "Receiver");
    EXPECT_NE(noControl.Error().find("\"Receiver\": it has no Button"), std::string::npos);
}

TEST(UiButton, ANonInteractableButtonIgnoresPressesUntilItIsInteractableAgain) {
    Menu m;
    m.button.OnClick.push_back(Bind(m.receiver, "Ping"));
    m.button.SetInteractable(false);
    EXPECT_EQ(m.button.CurrentColor(), m.button.DisabledColor);
    EXPECT_EQ(m.button.GetComponent<Image>()->DrawColor(), m.button.DisabledColor);
    // Ok here means only that the button was found. That the press was ignored shows in Click
    // returning false and in the empty call list.
    EXPECT_TRUE(UISystem::PressButtonByName(m.ctx.GetScene(), "PlayButton").Ok());
    EXPECT_FALSE(m.button.Click());
    m.ctx.Click({50, 50});
    EXPECT_TRUE(m.recorder.calls.empty());
    m.button.SetInteractable(true);
    m.ctx.Click({50, 50});
    EXPECT_EQ(m.recorder.calls, Strings{"Ping"});
}

TEST(UiButton, PressedLookLastsWhileThePointerIsDown) {
    Menu m;
    Image& image = *m.button.GetComponent<Image>();
    m.ctx.In().QueuePointer(50, 50, true);
    // Stepping between press and release leaves a frame in which the pointer is still down, the
    // only time the pressed colour can be seen.
    m.ctx.Step();
    EXPECT_EQ(image.DrawColor(), m.button.PressedColor);
    m.ctx.In().QueuePointer(50, 50, false);
    m.ctx.Step();
    EXPECT_EQ(image.DrawColor(), m.button.NormalColor);
}

struct Options {
    UiTestContext ctx;
    Canvas& canvas = ctx.MakeCanvas();
    SceneObject& receiver = ctx.Create("Receiver");
    CallRecorder& recorder = receiver.AddComponent<CallRecorder>();
    Toggle& MakeToggle(std::string name, glm::vec2 at, bool on) {
        UIRect& r = ctx.MakeRect(std::move(name), canvas.Object(), at, {50, 50});
        r.Object().AddComponent<Image>();
        Toggle& t = r.Object().AddComponent<Toggle>();
        // The start state is set without notifying, so building the scene does not itself count as
        // a change.
        t.SetIsOnWithoutNotify(on);
        return t;
    }
};

TEST(UiToggle, ATapFlipsItAndTheBindingGetsTheNewState) {
    Options o;
    Toggle& sound = o.MakeToggle("Sound", {0, 0}, true);
    UIRect& tick = o.ctx.MakeRect("Tick", sound.Object(), {0, 0}, {10, 10});
    sound.Checkmark = &tick.Object().AddComponent<Image>();
    // With no constant, Flag receives the toggle's state after the flip. The binding below has a
    // constant, so it gets 7 whichever way the toggle goes.
    sound.OnValueChanged.push_back(Bind(o.receiver, "Flag"));
    sound.OnValueChanged.push_back(Bind(o.receiver, "Count", 7));

    o.ctx.Click({25, 25});
    EXPECT_FALSE(sound.IsOn());
    EXPECT_FALSE(sound.Checkmark->Enabled());
    o.ctx.Click({25, 25});
    EXPECT_TRUE(sound.IsOn());
    EXPECT_TRUE(sound.Checkmark->Enabled());
    EXPECT_EQ(o.recorder.calls, (Strings{"Flag false", "Count 7", "Flag true", "Count 7"}));

    sound.SetIsOn(true);  // no change, no call
    sound.SetIsOnWithoutNotify(false);
    EXPECT_EQ(o.recorder.calls.size(), 4u);
}

TEST(UiToggle, AGroupKeepsOneOn) {
    Options o;
    ToggleGroup& group = o.ctx.Create("Group").AddComponent<ToggleGroup>();
    Toggle& easy = o.MakeToggle("Easy", {0, 0}, true);
    Toggle& hard = o.MakeToggle("Hard", {100, 0}, false);
    easy.SetGroup(&group);
    hard.SetGroup(&group);

    // Hard covers x 100 to 150, so this point is on it and outside Easy, which ends at 50. Easy
    // goes off only because the two share a group.
    o.ctx.Click({125, 25});
    EXPECT_TRUE(hard.IsOn());
    EXPECT_FALSE(easy.IsOn());
    o.ctx.Click({125, 25});  // the last one on cannot be tapped off
    EXPECT_TRUE(hard.IsOn());
    group.AllowSwitchOff = true;
    o.ctx.Click({125, 25});
    EXPECT_FALSE(group.AnyOn());
}

}  // namespace
}  // namespace bw::test
