/*
 * Checks where UI rectangles end up on screen. Each one is placed from its anchors, pivot,
 * position and size within its parent, and the canvas then scales the result to the screen. The
 * tests change one of these inputs, such as a scale, a parent or the screen size, and compare the
 * rectangle with worked numbers. ScreenRectangle is in pixels while Rect stays in canvas units,
 * and y grows downwards in both.
 */
#include "UiTestContext.h"

#include "platform/ui/PortraitRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace bw::test {
namespace {

// The small tolerance absorbs float rounding from scaling. A failure is reported at these lines
// and not at the caller, so the tables add a SCOPED_TRACE to name the row.
void ExpectRect(const ScreenRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.X, x, 1e-3f);
    EXPECT_NEAR(r.Y, y, 1e-3f);
    EXPECT_NEAR(r.Width, w, 1e-3f);
    EXPECT_NEAR(r.Height, h, 1e-3f);
}

struct PlacementCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    ScreenRect expected;  // relative to the parent's top-left corner
};

TEST(UiLayout, PlacesRectanglesByAnchorsPivotPositionAndSize) {
    // A pinned rectangle starts at anchor + position - pivot * size. For the bottom-right row that
    // is 400 - 10 - 50 = 340 and 200 - 10 - 20 = 170. Where the anchors are apart, the size is
    // added to the span between them: 400 - 20 = 380 wide and 200 - 20 = 180 high, which the
    // centred pivot sets in by 10 on each side.
    const PlacementCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 75, 100, 50}},
        {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20, 30, 40}},
        {"bottom-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 20}, {340, 170, 50, 20}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 380, 180}},
        {"stretched across the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {0, 5, 400, 30}},
        {"pivot at its top-right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 50}, {100, 100, 100, 50}},
        {"pivot shifts a stretched rect", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {0, 0}, {5, 5, 400, 200}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        UiTestContext ctx;
        Canvas& canvas = ctx.MakeCanvas();
        // The parent is deliberately away from the origin, so a rectangle that ignored its
        // parent's place would fail. Its (100, 50) is added back to the expected values below.
        UIRect& parent = ctx.MakeRect("Panel", canvas.Object(), {100, 50}, {400, 200});
        SceneObject& o = ctx.Create("Item", &parent.Object());
        UIRect& r = o.AddComponent<UIRect>();
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetAnchoredPosition(c.position);
        r.SetSizeDelta(c.sizeDelta);
        ExpectRect(r.ScreenRectangle(), c.expected.X + 100, c.expected.Y + 50, c.expected.Width, c.expected.Height);
    }
}

TEST(UiLayout, AScaledRectangleGrowsAboutItsPivotAndEverythingInsideGrowsWithIt) {
    UiTestContext ctx;
    Canvas& canvas = ctx.MakeCanvas();
    UIRect& button = ctx.MakeRect("Button", canvas.Object(), {100, 100}, {200, 60});
    UIRect& icon = ctx.MakeRect("Icon", button.Object(), {10, 10}, {40, 40});
    SceneObject& label = ctx.Create("Label", &button.Object());
    UIRect& fill = label.AddComponent<UIRect>();
    fill.SetAnchors({0, 0}, {1, 1});
    fill.SetSizeDelta({-20, -20});
    // Moving the pivot changes what the position refers to, so the position is given again: the
    // centre of (100, 100, 200, 60) is (200, 130).
    button.SetPivot({0.5f, 0.5f});
    button.SetAnchoredPosition({200, 130});  // centred on (200, 130) either way
    ExpectRect(button.ScreenRectangle(), 100, 100, 200, 60);

    // The button grows about (200, 130) to 300 by 90, so it starts at 200 - 150 = 50 and 130 - 45
    // = 85. The icon's offset grows along with its size: 50 + 10 * 1.5 = 65 and 85 + 10 * 1.5 =
    // 100.
    button.SetScale(1.5f);
    ExpectRect(button.ScreenRectangle(), 50, 85, 300, 90);
    ExpectRect(icon.ScreenRectangle(), 65, 100, 60, 60);
    ExpectRect(fill.ScreenRectangle(), 65, 100, 270, 60);
    const auto& nodes = canvas.Nodes();
    // The canvas keeps a node for each object it lays out. The scale in the node is checked on its
    // own because a correct rectangle does not prove that the scale was passed down.
    const auto labelNode = std::find_if(nodes.begin(), nodes.end(), [&](const auto& n) { return n.object == &label; });
    ASSERT_NE(labelNode, nodes.end());
    EXPECT_FLOAT_EQ(labelNode->scale, 1.5f) << "its text is drawn larger too";

    button.SetScale(1.0f);
    ExpectRect(icon.ScreenRectangle(), 110, 110, 40, 40);
    // The setter takes a negative scale, and it is Validate that refuses it.
    button.SetScale(-1.0f);
    EXPECT_FALSE(button.Validate().Ok());
}

TEST(UiLayout, ObjectsWithoutARectTakeTheirParentsRectangle) {
    UiTestContext ctx;
    Canvas& canvas = ctx.MakeCanvas();
    UIRect& panel = ctx.MakeRect("Panel", canvas.Object(), {100, 100}, {200, 200});
    // Group has no UIRect, so Item's offset of 10 is measured from the Panel above it: 100 + 10 =
    // 110.
    SceneObject& group = ctx.Create("Group", &panel.Object());
    UIRect& item = ctx.MakeRect("Item", group, {10, 10}, {20, 20});
    ExpectRect(item.ScreenRectangle(), 110, 110, 20, 20);
}

struct ScalingCase {
    const char* what;
    CanvasScaleMode mode;
    float match;
    glm::vec2 screen;
    float scale;
};

TEST(UiLayout, CanvasScaleFollowsTheScreenSizeAndMode) {
    // A match of 0 follows the width ratio and 1 the height ratio. Between them the blend is
    // geometric: ratios of 1.5 and 1 give sqrt(1.5), about 1.22, where a plain average would give
    // 1.25.
    const ScalingCase cases[] = {
        {"reference size", CanvasScaleMode::ScaleWithScreenSize, 0, {1280, 720}, 1},
        {"twice the size", CanvasScaleMode::ScaleWithScreenSize, 0, {2560, 1440}, 2},
        {"wider, matching width", CanvasScaleMode::ScaleWithScreenSize, 0, {1920, 720}, 1.5f},
        {"wider, matching height", CanvasScaleMode::ScaleWithScreenSize, 1, {1920, 720}, 1},
        {"wider, halfway", CanvasScaleMode::ScaleWithScreenSize, 0.5f, {1920, 720}, std::sqrt(1.5f)},
        {"constant pixel size ignores the screen", CanvasScaleMode::ConstantPixelSize, 0, {2560, 1440}, 1},
    };
    for (const ScalingCase& c : cases) {
        SCOPED_TRACE(c.what);
        UiTestContext ctx;
        Canvas& canvas = ctx.MakeCanvas();
        canvas.ScaleMode = c.mode;
        canvas.ReferenceResolution = {1280, 720};
        canvas.MatchWidthOrHeight = c.match;
        ctx.In().SetScreenSize(c.screen);
        EXPECT_NEAR(canvas.Scale(), c.scale, 1e-4f);
        // The size in canvas units is the screen divided by the scale. For 1920x720 matched to the
        // width that is 1280 by 480, so the unmatched side shrinks.
        EXPECT_NEAR(canvas.Size().x, c.screen.x / c.scale, 1e-2f);
        EXPECT_NEAR(canvas.Size().y, c.screen.y / c.scale, 1e-2f);
    }
}

TEST(UiLayout, ACornerButtonStaysInItsCornerAtTwoScreenSizes) {
    UiTestContext ctx;
    Canvas& canvas = ctx.MakeCanvas();
    canvas.ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.ReferenceResolution = {1280, 720};
    SceneObject& o = ctx.Create("Corner", &canvas.Object());
    UIRect& r = o.AddComponent<UIRect>();
    r.SetAnchors({1, 1}, {1, 1});
    r.SetPivot({1, 1});
    r.SetAnchoredPosition({-20, -20});
    r.SetSizeDelta({100, 50});

    // The far corner less the margin and the size: 1280 - 20 - 100 = 1160 and 720 - 20 - 50 = 650.
    // At twice the screen size all four numbers double.
    ExpectRect(r.ScreenRectangle(), 1160, 650, 100, 50);
    ctx.In().SetScreenSize({2560, 1440});
    ExpectRect(r.ScreenRectangle(), 2320, 1300, 200, 100);
    ExpectRect(r.Rect(), 1160, 650, 100, 50);  // canvas units do not change
}

// A popup under the corner buttons of a narrow screen: its portrait place while the screen is taller than wide,
// its own again when the screen turns back, whether it was up or hidden while the screen turned.
TEST(UiLayout, APortraitRectMovesItsElementWhileTheScreenIsTallerThanWide) {
    UiTestContext ctx;
    Canvas& canvas = ctx.MakeCanvas();
    UIRect& popup = ctx.MakeRect("Popup", canvas.Object(), {340, 112}, {600, 112});
    PortraitRect& portrait = popup.Object().AddComponent<PortraitRect>();
    portrait.AnchoredPosition = {60, 240};
    portrait.SizeDelta = {600, 100};
    // A first step on the landscape screen shows that the portrait values are not used there.
    ctx.Step();
    ExpectRect(popup.Rect(), 340, 112, 600, 112);
    struct Turn {
        glm::vec2 screen;
        bool shown;
        ScreenRect expected;
    };
    // The turns run one after another on the same popup, so each landscape row also proves that
    // its own place was remembered and not overwritten by the portrait one.
    const Turn turns[] = {{{720, 1280}, true, {60, 240, 600, 100}},
                          {{1280, 720}, true, {340, 112, 600, 112}},
                          {{720, 1280}, false, {60, 240, 600, 100}},
                          {{1280, 720}, false, {340, 112, 600, 112}}};
    for (const Turn& t : turns) {
        popup.Object().SetActive(t.shown);
        ctx.In().SetScreenSize(t.screen);
        ctx.Step();
        // A hidden popup misses the step in which the screen turned, so it must catch up in the
        // step after it is shown again. For the rows that were up this changes nothing.
        popup.Object().SetActive(true);
        ctx.Step();
        SCOPED_TRACE(std::to_string(t.screen.x) + "x" + std::to_string(t.screen.y) + (t.shown ? " up" : " hidden"));
        ExpectRect(popup.Rect(), t.expected.X, t.expected.Y, t.expected.Width, t.expected.Height);
    }
}

TEST(UiLayout, WithoutInputTheDefaultScreenSizeIsUsed) {
    // The plain scene context is used in place of the UI one, so the UI module has to be
    // registered by hand before a Canvas is added.
    SceneTestContext ctx;
    RegisterUiModule();
    Canvas& canvas = ctx.Create("Canvas").AddComponent<Canvas>();
    EXPECT_EQ(canvas.ScreenSize(), glm::vec2(1280, 720));
    Canvas::SetDefaultScreenSize({800, 600});
    EXPECT_EQ(canvas.ScreenSize(), glm::vec2(800, 600));
    // A size with a zero side is refused with a log message and the earlier 800x600 stays. A zero
    // width would leave nothing to divide by or to lay out in.
    Canvas::SetDefaultScreenSize({0, 600});
    EXPECT_EQ(canvas.ScreenSize(), glm::vec2(800, 600));
    EXPECT_TRUE(ctx.Logs().Contains("default screen size ignored"));
}

TEST(UiLayout, ChangesReachChildrenAfterTheirRectanglesWereRead) {
    UiTestContext ctx;
    Canvas& canvas = ctx.MakeCanvas();
    UIRect& panel = ctx.MakeRect("Panel", canvas.Object(), {0, 0}, {200, 100});
    UIRect& item = ctx.MakeRect("Item", panel.Object(), {10, 10}, {20, 20});
    // Reading the rectangle first matters: a result kept from this read must not survive the
    // changes that follow.
    ExpectRect(item.ScreenRectangle(), 10, 10, 20, 20);

    panel.SetAnchoredPosition({50, 60});
    ExpectRect(item.ScreenRectangle(), 60, 70, 20, 20);

    UIRect& other = ctx.MakeRect("Other", canvas.Object(), {300, 300}, {50, 50});
    // Passing false keeps the item's own offset of 10 and not its place on screen, so it lands at
    // 300 + 10 = 310 under the new parent.
    item.Object().SetParent(&other.Object(), false);
    ExpectRect(item.ScreenRectangle(), 310, 310, 20, 20);

    // The canvas factor applies to position and size alike: 310 * 2 = 620 and 20 * 2 = 40.
    canvas.ScaleFactor = 2;
    ExpectRect(item.ScreenRectangle(), 620, 620, 40, 40);
}

TEST(UiLayout, TheCanvasRectangleCoversTheScreenWhateverItsOwnValues) {
    UiTestContext ctx;
    Canvas& canvas = ctx.MakeCanvas();
    UIRect* own = canvas.Object().GetComponent<UIRect>();
    // The canvas object has a UIRect of its own, but its values do not take part in the layout, so
    // children can rely on the full screen as their root.
    own->SetAnchoredPosition({500, 500});
    ExpectRect(own->ScreenRectangle(), 0, 0, 1280, 720);
}

TEST(UiLayout, ARectangleUnderNoCanvasIsEmpty) {
    UiTestContext ctx;
    UIRect& r = ctx.Create("Loose").AddComponent<UIRect>();
    // Without a canvas there is no screen area to measure against, so the answer is all zeros and
    // not an error.
    ExpectRect(r.ScreenRectangle(), 0, 0, 0, 0);
}

}  // namespace
}  // namespace bw::test
