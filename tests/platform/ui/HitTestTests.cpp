/*
 * Pins down which object a screen point hits and which button a tap then clicks. HitTest answers
 * the first question at once, while pointer and touch input is queued and handled in Step, with
 * clicked button names collected in ctx.clicks. Canvases are searched before one another by sort
 * order, and within a canvas the later sibling and the child win over what lies beneath. Overlap
 * supplies two crossing buttons for most of the tests, made anew wherever it is declared.
 */
#include "UiTestContext.h"

#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

using Strings = std::vector<std::string>;

// Two buttons overlapping in the square (150..200, 0..100): "Under" first, "Over" second.
struct Overlap {
    UiTestContext ctx;
    Canvas& canvas = ctx.MakeCanvas();
    Button& under = ctx.MakeButton("Under", canvas.Object(), {0, 0}, {200, 100});
    Button& over = ctx.MakeButton("Over", canvas.Object(), {150, 0}, {200, 100});
    // Both buttons report to the same list, so a test sees which one was clicked and also that the
    // other was not.
    Overlap() {
        ctx.CountClicks(under);
        ctx.CountClicks(over);
    }
    // A miss gives an empty name, since a Hit converts to false when nothing was found and its
    // object must not be followed.
    std::string TopAt(glm::vec2 p) {
        const UISystem::Hit hit = ctx.Ui().HitTest(p);
        return hit ? hit.object->Name() : "";
    }
};

TEST(UiHitTest, LaterSiblingsAreOnTop) {
    Overlap f;
    EXPECT_EQ(f.TopAt({175, 50}), "Over");
    EXPECT_EQ(f.TopAt({50, 50}), "Under");
    EXPECT_EQ(f.TopAt({500, 500}), "");
    // Index 0 puts Over in front of Under in the sibling list, so it is drawn first and loses the
    // shared square.
    f.over.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(f.TopAt({175, 50}), "Under");
}

TEST(UiHitTest, ChildrenAreOverTheirParents) {
    Overlap f;
    // Child sits at x 160 to 180 on screen, inside its parent Under and also inside Over, which
    // starts at 150. That makes the point (170, 20) a contest among all three.
    Button& child = f.ctx.MakeButton("Child", f.under.Object(), {160, 10}, {20, 20});
    EXPECT_EQ(f.TopAt({170, 20}), "Over");  // the later sibling of the parent is on top of the whole parent
    f.over.Object().SetActive(false);
    EXPECT_EQ(f.TopAt({170, 20}), "Child");
    EXPECT_EQ(f.ctx.Ui().HitTest({170, 20}).control, &child);
}

TEST(UiHitTest, AClickNeedsPressAndReleaseOnTheSameButton) {
    Overlap f;
    f.ctx.Click({175, 50});
    EXPECT_EQ(f.ctx.clicks, Strings{"Over"});

    f.ctx.In().QueuePointer(50, 50, true);
    f.ctx.Step();
    EXPECT_TRUE(f.under.IsPressed());
    // The press and the release go in separate steps so that IsPressed can be seen in between.
    // Releasing off the button clears the pressed state without adding a click.
    f.ctx.In().QueuePointer(600, 50, false);  // let go outside
    f.ctx.Step();
    EXPECT_FALSE(f.under.IsPressed());
    EXPECT_EQ(f.ctx.clicks, Strings{"Over"});
}

TEST(UiHitTest, ATapWithinOneFrameClicks) {
    Overlap f;
    f.ctx.In().QueueTouch(3, 50, 50, TouchPhase::Began);
    // Both phases are queued before one Step. Looking only at the final state of the frame would
    // miss the tap, so each event has to be handled. The mouse pair below checks the same.
    f.ctx.In().QueueTouch(3, 50, 50, TouchPhase::Ended);
    f.ctx.Step();
    f.ctx.In().QueuePointer(175, 50, true);
    f.ctx.In().QueuePointer(175, 50, false);
    f.ctx.Step();
    EXPECT_EQ(f.ctx.clicks, (Strings{"Under", "Over"}));
}

TEST(UiHitTest, BlockedButtonsStillCatchTheTap) {
    struct Case {
        const char* what;
        void (*block)(Button&);
    };
    // A blocked button still owns its area: nothing is clicked, not even Under beneath it, and the
    // point still counts as over the UI.
    const Case cases[] = {
        {"not interactable", [](Button& b) { b.SetInteractable(false); }},
        {"button component disabled", [](Button& b) { b.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Overlap f;
        c.block(f.over);
        EXPECT_EQ(f.TopAt({175, 50}), "Over");
        f.ctx.Click({175, 50});
        EXPECT_TRUE(f.ctx.clicks.empty());
        EXPECT_TRUE(f.ctx.Ui().IsOverUI({175, 50}));
    }
}

TEST(UiHitTest, TapsPassThroughWhatIsNotARaycastTarget) {
    struct Case {
        const char* what;
        void (*hide)(Button&);
    };
    // Unlike a disabled Button component, a disabled Image lets the tap through. A button whose
    // Image is off is therefore not treated like one that has no graphic at all, which is hit by
    // its rectangle.
    const Case cases[] = {
        {"raycast target off", [](Button& b) { b.GetComponent<Image>()->RaycastTarget = false; }},
        {"image disabled", [](Button& b) { b.GetComponent<Image>()->SetEnabled(false); }},
        {"object inactive", [](Button& b) { b.Object().SetActive(false); }},
        {"object destroyed", [](Button& b) { b.GetScene().DestroyImmediate(b.Object()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Overlap f;
        c.hide(f.over);
        f.ctx.Click({175, 50});
        EXPECT_EQ(f.ctx.clicks, Strings{"Under"});
    }
}

TEST(UiHitTest, ATextOverAButtonPassesItsTapToTheButton) {
    Overlap f;
    UIRect& label = f.ctx.MakeRect("Label", f.under.Object(), {10, 10}, {100, 30});
    label.Object().AddComponent<Text>().SetText("Play");
    // The hit object is the text itself, but it has no control of its own, so the click goes to
    // the button it is parented to.
    EXPECT_EQ(f.TopAt({20, 20}), "Label");
    f.ctx.Click({20, 20});
    EXPECT_EQ(f.ctx.clicks, Strings{"Under"});
}

TEST(UiHitTest, AButtonWithoutAGraphicIsHitByItsRectangle) {
    UiTestContext ctx;
    Canvas& canvas = ctx.MakeCanvas();
    UIRect& r = ctx.MakeRect("Bare", canvas.Object(), {0, 0}, {50, 50});
    ctx.CountClicks(r.Object().AddComponent<Button>());
    ctx.Click({25, 25});
    EXPECT_EQ(ctx.clicks, Strings{"Bare"});
}

TEST(UiHitTest, CanvasesAreSearchedByDescendingSortOrder) {
    UiTestContext ctx;
    Canvas& top = ctx.MakeCanvas("Top", 5);
    Canvas& bottom = ctx.MakeCanvas("Bottom", 0);
    ctx.MakeButton("TopButton", top.Object(), {0, 0}, {100, 100});
    ctx.MakeButton("BottomButton", bottom.Object(), {0, 0}, {100, 100});
    EXPECT_EQ(ctx.Ui().HitTest({50, 50}).object->Name(), "TopButton");
    // -1 is now below Bottom's 0, so the order turns round without making the canvases again.
    top.SortOrder = -1;
    EXPECT_EQ(ctx.Ui().HitTest({50, 50}).object->Name(), "BottomButton");
    // A disabled canvas drops out of both the hit search and the draw order, which is why one
    // entry is left.
    bottom.SetEnabled(false);
    EXPECT_EQ(ctx.Ui().HitTest({50, 50}).object->Name(), "TopButton");
    const std::vector<Canvas*> order = ctx.Ui().CanvasesInDrawOrder();
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], &top);
}

TEST(UiHitTest, PressesOverTheUiAreKeptFromTheScenePicker) {
    UiTestContext ctx;
    Canvas& canvas = ctx.MakeCanvas();
    ctx.MakeButton("Button", canvas.Object(), {0, 0}, {100, 100});
    SceneObject& ground = ctx.Create("Ground");
    int picks = 0;
    // The guard wraps the scene's picker and calls it only for presses that are not over the UI.
    // The counter shows whether the inner function ran.
    ctx.In().SetPicker(UISystem::GuardPicker([&](glm::vec2) {
        ++picks;
        return &ground;
    }));
    ctx.In().QueuePointer(50, 50, true);
    ctx.Step();
    EXPECT_EQ(picks, 0);
    EXPECT_TRUE(ctx.Ui().PointerOverUI());
    EXPECT_TRUE(ctx.Ui().IsPointerOverUI(Input::cMouseId));
    // The pointer must be let go first, or the next event would be a move of the held pointer and
    // not a new press.
    ctx.In().QueuePointer(50, 50, false);
    ctx.Step();

    ctx.In().QueuePointer(500, 500, true);
    ctx.Step();
    EXPECT_EQ(picks, 1);
    EXPECT_FALSE(ctx.Ui().PointerOverUI());
}

TEST(UiHitTest, TapOutsideTheFrameWorksAtOnce) {
    Overlap f;
    // No Step is needed here: Tap hits and clicks within the call, and its result tells whether it
    // landed on something.
    EXPECT_TRUE(f.ctx.Ui().Tap({175, 50}));
    EXPECT_FALSE(f.ctx.Ui().Tap({900, 600}));
    EXPECT_EQ(f.ctx.clicks, Strings{"Over"});
}

}  // namespace
}  // namespace bw::test
