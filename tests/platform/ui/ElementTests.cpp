/*
 * Covers single UI elements: image fill and validation, rich text, the outline flag and scrolling.
 * Most tests set values on one component and read them back or call Validate. The scroll tests use
 * List, where a ScrollRect moves a tall content rectangle inside a shorter viewport, either
 * directly or through queued pointer and wheel input that takes a Step to arrive. Offsets are zero
 * at the top and grow more negative further down.
 */
#include "UiTestContext.h"

#include "platform/ui/Outline.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <limits>

namespace bw::test {
namespace {

TEST(UiImage, FillAmountIsClampedToZeroToOne) {
    UiTestContext ctx;
    Image& bar = ctx.Create("LevelCompleteBar").AddComponent<Image>();
    bar.Fill = FillMethod::Radial360;
    // NaN fails every ordered comparison, so a plain clamp can let it through. The table pins it
    // to 0, while infinity is held to 1 like other large values.
    const std::pair<float, float> cases[] = {{0.25f, 0.25f},
                                             {-0.5f, 0.0f},
                                             {1.5f, 1.0f},
                                             {1.0f, 1.0f},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                             {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& [given, kept] : cases) {
        SCOPED_TRACE(given);
        bar.SetFillAmount(given);
        EXPECT_EQ(bar.FillAmount(), kept);
    }
    // The same setter must also be reachable by its name, the way bindings call it.
    EXPECT_TRUE(bar.CallOperation("SetFillAmount", 0.75f));
    EXPECT_EQ(bar.FillAmount(), 0.75f);
}

TEST(UiImage, SceneValuesOutOfRangeFailValidation) {
    UiTestContext ctx;
    Image& image = ctx.Create("Gauge").AddComponent<Image>();
    image.Fill = FillMethod::Radial360;
    // The allowed origins depend on the fill method: 3 passes for Radial360 and 4 does not, while
    // Horizontal already refuses 2.
    image.FillOrigin = 3;
    EXPECT_TRUE(image.Validate().Ok());
    image.FillOrigin = 4;
    EXPECT_NE(image.Validate().Error().find("FillOrigin 4"), std::string::npos);
    image.Fill = FillMethod::Horizontal;
    image.FillOrigin = 2;
    EXPECT_FALSE(image.Validate().Ok());

    Image& icon = ctx.Create("CoinIcon").AddComponent<Image>();
    for (const char* known : {"coin", "paw", "star", "diamond", "home"}) {
        icon.Icon = known;
        EXPECT_TRUE(icon.Validate().Ok()) << known;
    }
    icon.Icon = "pawprint";
    const std::string error = icon.Validate().Error();
    EXPECT_NE(error.find("unknown icon 'pawprint'"), std::string::npos) << error;
    EXPECT_NE(error.find("paw"), std::string::npos) << "the message lists the icons there are";
    // The icon name is valid again here, so the failure comes from setting Icon and Sprite
    // together.
    icon.Icon = "paw";
    icon.Sprite = "ui/paw.png";
    EXPECT_FALSE(icon.Validate().Ok());
}

TEST(UiText, RichTextTagsAreHiddenOnlyWhenRichTextIsOn) {
    UiTestContext ctx;
    Text& text = ctx.Create("Scores").AddComponent<Text>();
    // The color and i tags vanish with rich text on, but "<3" and the "<u>" tag stay as written.
    text.SetText("<color=#ffffffff>Sammy</color> <i>12</i> <3 <u>");
    EXPECT_EQ(text.VisibleText(), text.GetText());
    text.RichText = true;
    EXPECT_EQ(text.VisibleText(), "Sammy 12 <3 <u>");
}

TEST(UiOutline, IsAFlagOnTheComponent) {
    UiTestContext ctx;
    Outline& outline = ctx.Create("Selector").AddComponent<Outline>();
    outline.SetEnabled(false);
    EXPECT_FALSE(outline.Enabled());
}

// A 100x100 viewport at (0,0) over a 100x300 list.
struct List {
    UiTestContext ctx;
    Canvas& canvas = ctx.MakeCanvas();
    UIRect& view = ctx.MakeRect("ScrollView", canvas.Object(), {0, 0}, {100, 100});
    ScrollRect& scroll = view.Object().AddComponent<ScrollRect>();
    UIRect& content = ctx.MakeRect("Content", view.Object(), {0, 0}, {100, 300});
    // content is declared after scroll, so the link between them can only be made once both exist,
    // in the constructor body.
    List() {
        scroll.Content = &content;
        view.Object().AddComponent<Image>();
    }
};

TEST(UiScrollRect, ScrollingIsClampedToTheContent) {
    List l;
    // The rows build on each other. From -120 a further -500 stops at 100 - 300 = -200, then +30
    // gives -170, and the sideways delta leaves it there.
    const std::pair<glm::vec2, float> cases[] = {
        {{0, 50}, 0},                        // already at the top
        {{0, -120}, -120},                   // show further down
        {{0, -500}, -200},                   // stops where the end meets the bottom
        {{0, 30}, -170},   {{40, 0}, -170},  // not horizontal
    };
    for (const auto& [delta, y] : cases) {
        l.scroll.ScrollBy(delta);
        EXPECT_EQ(l.content.Rect().Y, y);
        EXPECT_EQ(l.content.Rect().X, 0);
    }
    // The position is the share of the scrollable range already used: -170 / -200 = 0.85. So 0 is
    // the top and 1 the end.
    EXPECT_NEAR(l.scroll.NormalizedPosition().y, 0.85f, 1e-5f);
    l.scroll.SetNormalizedPosition({0, 1});
    EXPECT_EQ(l.content.Rect().Y, -200);

    l.content.SetSizeDelta({100, 80});  // now shorter than the viewport: back to the start
    // Content of height 80 in a viewport of 100 has nothing to scroll, so the offset of -200 left
    // from before must return to 0.
    l.scroll.Clamp();
    EXPECT_EQ(l.content.Rect().Y, 0);
    EXPECT_EQ(l.scroll.NormalizedPosition().y, 0);
}

TEST(UiScrollRect, DraggingScrollsAndDoesNotClickWhatItStartedOn) {
    List l;
    Button& entry = l.ctx.MakeButton("Entry", l.content.Object(), {0, 0}, {100, 50});
    l.ctx.CountClicks(entry);
    l.ctx.In().QueuePointer(50, 40, true);
    l.ctx.Step();
    l.ctx.In().QueuePointer(50, 35, true);  // within the threshold
    l.ctx.Step();
    EXPECT_EQ(l.content.Rect().Y, 0);
    // Once past the threshold, the content moves by the whole distance from the press point, 10 -
    // 40 = -30, including the first 5 units that were held back.
    l.ctx.In().QueuePointer(50, 10, true);
    l.ctx.Step();
    EXPECT_EQ(l.content.Rect().Y, -30);
    l.ctx.In().QueuePointer(50, 10, false);
    l.ctx.Step();
    EXPECT_TRUE(l.ctx.clicks.empty());

    l.ctx.In().QueuePointer(50, 50, false);
    // Two wheel units down add -40 to the -30 from the drag, so one unit scrolls by 20.
    l.ctx.In().QueueScroll(-2);
    l.ctx.Step();
    EXPECT_EQ(l.content.Rect().Y, -70);
}

TEST(UiScrollRect, ContentOutsideTheViewportCannotBeTapped) {
    List l;
    // Below spans y 150 to 200 in the content, beyond the viewport's end at 100. Scrolling by -100
    // brings it to 50 to 100, where y 75 is its middle.
    Button& below = l.ctx.MakeButton("Below", l.content.Object(), {0, 150}, {100, 50});
    EXPECT_FALSE(l.ctx.Ui().IsOverUI({50, 175}));
    l.scroll.ScrollBy({0, -100});
    EXPECT_EQ(l.ctx.Ui().HitTest({50, 75}).control, &below);
}

}  // namespace
}  // namespace bw::test
