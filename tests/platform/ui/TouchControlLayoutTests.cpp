/*
 * Checks that touch controls take their active area from the rectangle they are drawn in. MakeHud
 * builds a scaled canvas with a joystick and a button, a step lays it out, and the tests compare
 * each control's area with its rectangle on screen. They also drag a finger over the stick and
 * resize the screen between steps.
 */
#include "UiTestContext.h"

#include "platform/input/TouchButton.h"
#include "platform/input/VirtualJoystick.h"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

// A HUD laid out for 1280x720 like the places': the stick in the bottom-left corner, a button bottom-right.
struct Hud {
    VirtualJoystick* stick = nullptr;
    UIRect* stickRect = nullptr;
    TouchButton* button = nullptr;
    UIRect* buttonRect = nullptr;
};

// The pointers in the result refer to components in the context's scene, so they must not be used
// after the context is gone.
Hud MakeHud(UiTestContext& ctx) {
    SceneObject& canvasObject = ctx.Create("HUD");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    // Halfway between scaling by width and scaling by height, so both screen sides affect the size
    // of the controls.
    canvas.MatchWidthOrHeight = 0.5f;
    canvasObject.AddComponent<UIRect>();

    Hud hud;
    SceneObject& stick = ctx.Create("Move_Turn_Joystick", &canvasObject);
    hud.stickRect = &stick.AddComponent<UIRect>();
    // Y grows downwards, so anchor (0, 1) is the bottom-left corner and the offset (170, -160)
    // leads right and up from it.
    hud.stickRect->SetAnchors({0, 1}, {0, 1});
    hud.stickRect->SetAnchoredPosition({170, -160});
    hud.stickRect->SetSizeDelta({220, 220});
    hud.stick = &stick.AddComponent<VirtualJoystick>();

    SceneObject& button = ctx.Create("JumpButton", &canvasObject);
    hud.buttonRect = &button.AddComponent<UIRect>();
    hud.buttonRect->SetAnchors({1, 1}, {1, 1});
    hud.buttonRect->SetAnchoredPosition({-110, -120});
    hud.buttonRect->SetSizeDelta({140, 140});
    hud.button = &button.AddComponent<TouchButton>();
    return hud;
}

TEST(TouchControlLayout, SticksAndButtonsStayUnderTheirDrawingsAtAnyScreenSize) {
    // Three sizes share the 16:9 shape and differ in scale; the two portrait ones also change the
    // shape.
    const glm::vec2 screens[] = {{1280, 720}, {960, 540}, {1920, 1080}, {720, 1280}, {1080, 2400}};
    for (const glm::vec2 screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        UiTestContext ctx;
        // The size is set before the HUD is made and first stepped, so this test covers the first
        // layout; the next one covers a change of size.
        ctx.In().SetScreenSize(screen);
        const Hud hud = MakeHud(ctx);
        ctx.Step();

        const ScreenRect s = hud.stickRect->ScreenRectangle();
        EXPECT_NEAR(hud.stick->Center.x, s.X + s.Width / 2, 1e-3f);
        EXPECT_NEAR(hud.stick->Center.y, s.Y + s.Height / 2, 1e-3f);
        EXPECT_NEAR(hud.stick->Radius, s.Width / 2, 1e-3f);
        EXPECT_LE(hud.stick->Center.y + hud.stick->Radius, screen.y) << "the stick fits on the screen";

        const ScreenRect b = hud.buttonRect->ScreenRectangle();
        const ScreenRect area = hud.button->ScreenArea();
        EXPECT_NEAR(area.X, b.X, 1e-3f);
        EXPECT_NEAR(area.Y, b.Y, 1e-3f);
        EXPECT_NEAR(area.Width, b.Width, 1e-3f);
        EXPECT_LE(area.X + area.Width, screen.x);

        // A finger put down on the drawn stick, then moved right, turns it.
        const glm::vec2 centre = hud.stick->Center;
        ctx.In().QueuePointer(centre.x, centre.y, true);
        ctx.Step();
        // The finger is still down, now one radius from the centre. The press had its own step
        // first, so the stick has hold of the finger before it moves.
        ctx.In().QueuePointer(centre.x + hud.stick->Radius, centre.y, true);
        ctx.Step();
        EXPECT_GT(hud.stick->Horizontal(), 0.5f);
    }
}

TEST(TouchControlLayout, FollowsAResizedScreenAndLeavesControlsWithoutARectAlone) {
    UiTestContext ctx;
    const Hud hud = MakeHud(ctx);
    SceneObject& loose = ctx.Create("LooseStick");
    VirtualJoystick& looseStick = loose.AddComponent<VirtualJoystick>();
    // This stick has no UIRect, so these values must come through both layouts unchanged; the
    // checks below therefore compare exactly.
    looseStick.Center = {300, 300};
    looseStick.Radius = 50;
    ctx.Step();
    // A copy, because the layout after the resize writes a new centre into the stick.
    const glm::vec2 landscape = hud.stick->Center;

    ctx.In().SetScreenSize({720, 1280});
    ctx.Step();
    EXPECT_GT(hud.stick->Center.y, landscape.y) << "the stick moved down to the portrait screen's bottom edge";
    EXPECT_EQ(looseStick.Center, glm::vec2(300, 300));
    EXPECT_EQ(looseStick.Radius, 50.0f);
}

}  // namespace
}  // namespace bw::test
