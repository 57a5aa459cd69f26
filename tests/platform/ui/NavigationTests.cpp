/*
 * Drives menus with simulated keys and checks which control is highlighted, which clicks were
 * recorded and how far a list has scrolled. Bindings turn keys into actions such as NavigateUp,
 * Submit and Cancel, and the UI system acts on those while the context steps. Button listeners
 * append the button's name to the context's click list, so a check covers the order of clicks as
 * well as their number. A test that changes the scene steps before it looks at the result.
 */
#include "UiTestContext.h"

#include "platform/input/TouchButton.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

using test::UiTestContext;

// A key pressed for one frame.
void Tap(UiTestContext& c, const char* key) {
    c.In().QueueKey(key, true);
    c.Step();
    // The release gets a step of its own, so a second tap of the same key starts from a key that
    // is up.
    c.In().QueueKey(key, false);
    c.Step();
}

// Three buttons in a column and one beside the middle one:
//   A
//   B   D
//   C
struct Menu {
    Menu() {
        auto bindings = InputBindings::Parse("key up action NavigateUp\nkey down action NavigateDown\n"
                                             "key left action NavigateLeft\nkey right action NavigateRight\n"
                                             "key return action Submit\nkey tab action NavigateNext\n"
                                             "key escape action Cancel\n",
                                             "menu.bindings");
        // ASSERT_TRUE returns from the function on failure, which gtest does not allow in a
        // constructor, hence EXPECT_TRUE.
        EXPECT_TRUE(bindings) << bindings.Error();
        c.In().SetBindings(std::move(bindings.Value()));
        Canvas& canvas = c.MakeCanvas();
        // D's top is 10 lower than B's, so the two are not exactly level: right from B must still
        // find D, and Tab must place D after B and before C.
        for (auto [name, x, y] : {std::tuple{"A", 100.0f, 100.0f}, std::tuple{"B", 100.0f, 200.0f},
                                  std::tuple{"C", 100.0f, 300.0f}, std::tuple{"D", 400.0f, 210.0f}}) {
            c.CountClicks(c.MakeButton(name, canvas.Object(), {x, y}, {160, 60}));
        }
        c.Step();
    }
    void Key(const char* key) { Tap(c, key); }
    std::string Highlighted() {
        // No highlight is a null pointer; giving it a name lets the tests compare and print
        // strings alone.
        Selectable* s = c.Ui().Highlighted();
        return s ? s->Name() : "none";
    }
    // The click listeners keep a pointer to this context, so it must stay where it was built for
    // as long as its buttons live.
    UiTestContext c;
};

TEST(UiNavigation, ArrowsMoveTheHighlightToTheNearestButtonThatWayAndSubmitClicksIt) {
    Menu m;
    EXPECT_EQ(m.Highlighted(), "none");
    m.Key("return");
    EXPECT_TRUE(m.c.clicks.empty()) << "nothing to work before anything is highlighted";
    EXPECT_EQ(m.Highlighted(), "A") << "Return shows the highlight first";
    struct Step {
        const char* key;
        const char* highlighted;
    };
    // One continuous walk: each row starts where the row before it ended. A key with nothing
    // further that way leaves the highlight alone, as with up on A, right on D and down on C; it
    // does not wrap. The walk ends on C, the button Return then clicks.
    const Step steps[] = {{"up", "A"},   {"down", "B"}, {"right", "D"}, {"right", "D"}, {"left", "B"}, {"down", "C"},
                          {"down", "C"}, {"up", "B"},   {"up", "A"},    {"up", "A"},    {"down", "B"}, {"down", "C"}};
    for (const Step& s : steps) {
        m.Key(s.key);
        EXPECT_EQ(m.Highlighted(), s.highlighted) << "after " << s.key;
    }
    m.Key("return");
    EXPECT_EQ(m.c.clicks, std::vector<std::string>({"C"}));

    // The point is clear of the four buttons (D, the furthest right, ends at x = 560), so the
    // highlight goes because the mouse was used and no click is added.
    m.c.Click({700, 600});  // the mouse takes over
    EXPECT_EQ(m.Highlighted(), "none");
}

TEST(UiNavigation, APanelOnTopHidesTheButtonsUnderIt) {
    Menu m;
    Canvas& top = m.c.MakeCanvas("Panel", 10);
    // The backdrop's image fills the 1280x720 screen on a canvas sorted above the menu's (10
    // against 0), which is what covers A to D.
    m.c.MakeRect("Backdrop", top.Object(), {0, 0}, {1280, 720}).Object().AddComponent<Image>();
    m.c.CountClicks(m.c.MakeButton("Resume", top.Object(), {500, 400}, {200, 60}));
    m.c.Step();
    // The first key shows the highlight and the others try to leave it. The covered buttons lie
    // above and to the left of Resume, so up and left would reach them if they still counted.
    for (const char* key : {"down", "up", "left", "right", "down"}) {
        m.Key(key);
        EXPECT_EQ(m.Highlighted(), "Resume") << key;
    }
    m.Key("return");
    EXPECT_EQ(m.c.clicks, std::vector<std::string>({"Resume"}));
    top.Object().SetActive(false);
    m.c.Step();
    EXPECT_EQ(m.Highlighted(), "none") << "the panel went with its button";
}

TEST(UiNavigation, WhileAPlaceIsPlayedTheArrowsChooseOnlyWhenTheGameIsPaused) {
    Menu m;
    m.c.Create("JumpButton").AddComponent<TouchButton>();  // a HUD control taking touches
    m.c.Step();
    m.Key("down");
    EXPECT_EQ(m.Highlighted(), "none") << "the arrows walk the pet";
    // Time scale 0 is the pause. The touch control is still in the scene, so the same key that did
    // nothing before now highlights A.
    m.c.GetEngine().GetTime().SetTimeScale(0.0f);
    m.Key("down");
    EXPECT_EQ(m.Highlighted(), "A");
    m.Key("return");
    EXPECT_EQ(m.c.clicks, std::vector<std::string>({"A"}));
    m.c.GetEngine().GetTime().SetTimeScale(1.0f);
    // No key is pressed here: the highlight must go by itself once time runs again.
    m.c.Step();
    EXPECT_EQ(m.Highlighted(), "none") << "playing again: no highlight shows over the place";
}

TEST(UiNavigation, TheFirstPressHighlightsThePanelsDefaultAndTabComesRoundInReadingOrder) {
    for (const char* first : {"down", "tab", "return"}) {
        // A fresh menu for each key, since the default matters just for the press that finds
        // nothing highlighted.
        Menu m;
        m.c.GetScene().Find("C")->GetComponent<Button>()->Default = true;
        m.Key(first);
        EXPECT_EQ(m.Highlighted(), "C") << first;
        EXPECT_TRUE(m.c.clicks.empty()) << first << " only shows the highlight";
    }
    // This menu marks no default, so Tab begins at A. Four presses visit the buttons by their tops
    // (100, 200, 210, 300) and the fifth shows the return to the start.
    Menu m;
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i) {
        m.Key("tab");
        order.push_back(m.Highlighted());
    }
    EXPECT_EQ(order, std::vector<std::string>({"A", "B", "D", "C", "A"}));
}

// Escape works the back button of the panel on top, never one the panel covers.
TEST(UiNavigation, CancelWorksTheBackButtonOfThePanelOnTop) {
    Menu m;
    m.Key("escape");
    EXPECT_TRUE(m.c.clicks.empty()) << "no back button: Escape does nothing";
    // From here two buttons answer to Cancel, A below and Close on the panel, so the next Escape
    // has to choose between them.
    m.c.GetScene().Find("A")->GetComponent<Button>()->Cancel = true;
    Canvas& top = m.c.MakeCanvas("Panel", 10);
    m.c.MakeRect("Backdrop", top.Object(), {0, 0}, {1280, 720}).Object().AddComponent<Image>();
    Button& close = m.c.MakeButton("Close", top.Object(), {500, 400}, {200, 60});
    m.c.CountClicks(close);
    close.Cancel = true;
    m.c.Step();
    m.Key("escape");
    EXPECT_EQ(m.c.clicks, std::vector<std::string>({"Close"}));
    // The listener on Close merely records the click, so the test takes the panel away itself. A
    // is uncovered again and the next Escape adds it to the same list.
    top.Object().SetActive(false);
    m.c.Step();
    m.Key("escape");
    EXPECT_EQ(m.c.clicks, std::vector<std::string>({"Close", "A"}));
}

// Return starts an edit of the highlighted field and the next Return ends it; the arrows then choose again.
TEST(UiNavigation, ReturnOnAHighlightedFieldEditsItAndReturnAgainEndsTheEdit) {
    Menu m;
    Canvas& canvas = *m.c.GetScene().FindComponent<Canvas>();
    // The field sits at y = 0, above A at y = 100, so the first press picks it and a later down
    // leads to A.
    UIRect& rect = m.c.MakeRect("Name", canvas.Object(), {100, 0}, {160, 60});
    rect.Object().AddComponent<Image>();
    InputField& field = rect.Object().AddComponent<InputField>();
    m.c.Step();
    m.Key("down");
    ASSERT_EQ(m.Highlighted(), "Name");
    m.Key("return");
    ASSERT_TRUE(field.IsFocused());
    // The text is queued before the tap, so it arrives during the frames in which the down key is
    // pressed and released.
    m.c.Ui().QueueText("Bo");
    m.Key("down");  // typing: the arrows do not move the highlight
    EXPECT_EQ(m.Highlighted(), "Name");
    m.Key("return");
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(field.GetText(), "Bo");
    // Reaching A shows that the field kept its highlight after the edit; with none, this press
    // would have highlighted the field again.
    m.Key("down");
    EXPECT_EQ(m.Highlighted(), "A");
}

TEST(UiNavigation, AnEntryScrolledOutOfItsListComesIntoViewWhenChosen) {
    UiTestContext c;
    auto bindings = InputBindings::Parse("key up action NavigateUp\nkey down action NavigateDown\n", "list.bindings");
    ASSERT_TRUE(bindings) << bindings.Error();
    c.In().SetBindings(std::move(bindings.Value()));
    // A 100x100 view on a list of five entries 60 high.
    Canvas& canvas = c.MakeCanvas();
    UIRect& view = c.MakeRect("View", canvas.Object(), {0, 0}, {100, 100});
    view.Object().AddComponent<Image>();
    ScrollRect& scroll = view.Object().AddComponent<ScrollRect>();
    UIRect& content = c.MakeRect("Content", view.Object(), {0, 0}, {100, 300});
    scroll.Content = &content;
    for (int i = 0; i < 5; ++i) {
        c.MakeButton("Entry" + std::to_string(i), content.Object(), {0, 60.0f * static_cast<float>(i)}, {100, 60});
    }
    c.Step();
    auto key = [&](const char* name) { Tap(c, name); };
    // The first press highlights Entry0 and the other four move down to Entry4.
    for (int i = 0; i < 5; ++i) key("down");
    ASSERT_NE(c.Ui().Highlighted(), nullptr);
    EXPECT_EQ(c.Ui().Highlighted()->Name(), "Entry4");
    // Entry4 covers 240 to 300 in the content. Its bottom meets the bottom of the 100 high view
    // when the content moves by 100 - 300 = -200, which is also the end of the list.
    EXPECT_EQ(content.Rect().Y, -200) << "scrolled to the end, where the last entry shows whole";
    for (int i = 0; i < 4; ++i) key("up");
    ASSERT_NE(c.Ui().Highlighted(), nullptr);
    EXPECT_EQ(c.Ui().Highlighted()->Name(), "Entry0");
    EXPECT_EQ(content.Rect().Y, 0);
}

// A list with nothing to highlight in it (a list of achievements) scrolls with the arrows, a page at a time.
TEST(UiNavigation, TheArrowsScrollAListOfPlainEntries) {
    UiTestContext c;
    auto bindings = InputBindings::Parse("key up action NavigateUp\nkey down action NavigateDown\n", "list.bindings");
    ASSERT_TRUE(bindings) << bindings.Error();
    c.In().SetBindings(std::move(bindings.Value()));
    Canvas& canvas = c.MakeCanvas();
    c.MakeButton("Close", canvas.Object(), {0, 0}, {100, 40});
    UIRect& view = c.MakeRect("View", canvas.Object(), {0, 50}, {100, 100});
    view.Object().AddComponent<Image>();
    ScrollRect& scroll = view.Object().AddComponent<ScrollRect>();
    UIRect& content = c.MakeRect("Content", view.Object(), {0, 0}, {100, 250});
    scroll.Content = &content;
    c.Step();
    auto key = [&](const char* name) { Tap(c, name); };
    // The first press goes to the one button; with nothing to highlight below it, the presses
    // after that scroll.
    key("down");
    ASSERT_NE(c.Ui().Highlighted(), nullptr);
    EXPECT_EQ(c.Ui().Highlighted()->Name(), "Close");
    // Each press moves the content by 75 in a view 100 high. The limit is 100 - 250 = -150, so the
    // third press changes nothing.
    const float expected[] = {-75, -150, -150};
    for (float y : expected) {
        key("down");
        // The view starts at y = 50, so its position is taken off to leave the scroll offset
        // alone.
        EXPECT_EQ(content.Rect().Y - view.Rect().Y, y);
    }
    key("up");
    EXPECT_EQ(content.Rect().Y - view.Rect().Y, -75);
    EXPECT_EQ(c.Ui().Highlighted()->Name(), "Close") << "scrolling keeps the highlight";
}

}  // namespace
}  // namespace bw
