/*
 * Checks which of two cameras on one rig holds the view: a follow camera that tracks the pet or an
 * orbit camera turned by dragging. Each test builds a scene, feeds it pointer, touch or joystick
 * input, steps the engine and looks at which camera component is enabled. A press strictly inside
 * the middle band of the screen hands the view to the orbit camera; joystick movement hands it
 * back and blocks orbiting while it lasts. Pointer and touch input is queued, so it has to come
 * before the step whose result is checked.
 */
#include "CameraTestContext.h"

#include "pet/DragMouseOrbit.h"
#include "pet/ICCameraController.h"
#include "platform/camera/FollowCamera.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// A place on a 1000x600 screen: the rig with both cameras, the controller on its own object, and the joystick.
struct HandOffScene {
    // Members initialise in the order declared, so the context has to stay first and the rig
    // before the two cameras added to it.
    test::CameraTestContext ctx;
    SceneObject& pet = ctx.Create("CharController");
    SceneObject& rig = ctx.Create("Multipurpose Camera Rig");
    FollowCamera& follow = rig.AddComponent<FollowCamera>();
    DragMouseOrbit& orbit = rig.AddComponent<DragMouseOrbit>();
    VirtualJoystick& stick = ctx.Create("Move_Turn_Joystick").AddComponent<VirtualJoystick>();
    ICCameraController& controller = ctx.Create("CameraController").AddComponent<ICCameraController>();

    HandOffScene() {
        ctx.In().SetScreenSize({1000, 600});
        stick.Center = {100, 500};
        stick.Radius = 80;
        follow.SetTarget(pet);
        orbit.target = pet;
        // The first frame runs with the screen size, stick and targets already set, so every test
        // begins with the follow camera in charge.
        ctx.Step();
    }
    // Both flags are tested, so a state with both cameras on or both off counts as neither
    // orbiting nor following.
    bool Orbiting() const { return orbit.Enabled() && !follow.Enabled(); }
    bool Following() const { return follow.Enabled() && !orbit.Enabled(); }
};

TEST(CameraHandOff, StartsFollowingWithBoundsFromTheScreenWidth) {
    HandOffScene s;
    EXPECT_TRUE(s.Following());
    // The band runs from 0.3 to 0.7 of the width: 1000 gives 300 and 700.
    EXPECT_FLOAT_EQ(s.controller.minX, 300);
    EXPECT_FLOAT_EQ(s.controller.maxX, 700);
    EXPECT_EQ(s.controller.autoCam.Get(), &s.follow);
    EXPECT_EQ(s.controller.dragCam.Get(), &s.orbit);
    EXPECT_TRUE(s.ctx.Logs().Contains("screen width 1000"));
}

struct HoldCase {
    float x;
    bool orbits;
};

TEST(CameraHandOff, OnlyAHoldInTheMiddleBandSwitchesToTheOrbitCamera) {
    // The bounds themselves are outside the band: 300 and 700 keep following, while 301 already
    // orbits.
    const HoldCase cases[] = {{250, false}, {500, true},  {750, false}, {5, false},
                              {995, false}, {300, false}, {700, false}, {301, true}};
    for (const HoldCase& c : cases) {
        HandOffScene s;
        s.ctx.In().QueuePointer(c.x, 300, true);
        s.ctx.Step();
        s.ctx.In().QueuePointer(c.x, 340, true);  // dragged downwards, staying in its band
        s.ctx.Step();
        EXPECT_EQ(s.Orbiting(), c.orbits) << "held at x = " << c.x;
        EXPECT_EQ(s.Following(), !c.orbits) << "held at x = " << c.x;
    }
}

TEST(CameraHandOff, AFingerInTheMiddleSwitchesToTheOrbitCameraToo) {
    HandOffScene s;
    s.ctx.DragFinger(3, {500, 200}, {30, 0});
    EXPECT_TRUE(s.Orbiting());
}

TEST(CameraHandOff, MovingTheJoystickSwitchesBackAndBlocksOrbitingUntilItStops) {
    HandOffScene s;
    s.ctx.In().QueuePointer(500, 300, true);
    s.ctx.Step();
    ASSERT_TRUE(s.Orbiting());
    s.ctx.In().QueuePointer(500, 300, false);
    s.ctx.Step();
    EXPECT_TRUE(s.Orbiting()) << "letting go keeps the orbit view";

    s.stick.SetAxes(0, 1);
    s.ctx.Step();
    EXPECT_TRUE(s.Following());
    EXPECT_TRUE(s.controller.dragging);

    // A second finger in the middle while walking does not take the view away.
    s.ctx.In().QueueTouch(7, 500, 300, TouchPhase::Began);
    s.ctx.Step(2);
    EXPECT_TRUE(s.Following());

    s.stick.SetAxes(0, 0);
    s.ctx.Step();
    EXPECT_FALSE(s.controller.dragging);
    s.ctx.Step();
    EXPECT_TRUE(s.Orbiting()) << "the finger still held in the middle orbits once the joystick is idle";
}

TEST(CameraHandOff, APressOnAPanelInTheMiddleStaysWithTheUi) {
    HandOffScene s;
    UISystem::AddTo(s.ctx.GetEngine());
    SceneObject& canvas = s.ctx.Create("HUD");
    canvas.AddComponent<Canvas>().ScaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas.AddComponent<UIRect>();
    SceneObject& panel = s.ctx.Create("WelcomePanel", &canvas);
    UIRect& rect = panel.AddComponent<UIRect>();
    // In constant pixel size with anchors and pivot at zero, the panel covers x from 400 to 600
    // and y from 200 to 400. The press at (500, 300) lands in its centre, and 650 is beside it but
    // still below the upper bound of 700.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({400, 200});
    rect.SetSizeDelta({200, 200});
    panel.AddComponent<Image>();
    s.ctx.Step();

    s.ctx.In().QueuePointer(500, 300, true);
    s.ctx.Step(2);
    EXPECT_TRUE(s.Following());
    s.ctx.In().QueuePointer(500, 300, false);
    s.ctx.Step();
    s.ctx.In().QueuePointer(650, 300, true);
    s.ctx.Step();
    EXPECT_TRUE(s.Orbiting()) << "beside the panel the drag orbits";
}

TEST(CameraHandOff, ADisabledControllerNeitherListensToTheJoystickNorSwitches) {
    HandOffScene s;
    s.controller.SetEnabled(false);
    s.ctx.In().QueuePointer(500, 300, true);
    s.ctx.Step();
    EXPECT_TRUE(s.Following());
    s.stick.SetAxes(1, 0);
    s.ctx.Step();
    EXPECT_FALSE(s.controller.dragging);
}

TEST(CameraHandOff, TheBoundsFollowAResizedScreen) {
    HandOffScene s;
    s.ctx.In().SetScreenSize({2000, 600});
    // 800 lies outside the old band of 300 to 700 but inside the new one of 600 to 1400, so
    // orbiting here proves that the bounds were updated before the press was judged.
    s.ctx.In().QueuePointer(800, 300, true);
    s.ctx.Step();
    EXPECT_FLOAT_EQ(s.controller.minX, 600);
    EXPECT_FLOAT_EQ(s.controller.maxX, 1400);
    EXPECT_TRUE(s.Orbiting());
}

TEST(CameraHandOff, WithoutTheRigTheViewIsLeftAloneAndTheReasonLogged) {
    test::CameraTestContext ctx;
    auto& controller = ctx.Create("CameraController").AddComponent<ICCameraController>();
    ctx.Step();
    ctx.In().QueuePointer(640, 300, true);
    ctx.Step();
    // The joystick appears only after the controller has run two frames, and its movement must
    // still set the dragging flag.
    VirtualJoystick& stick = ctx.Create("Move_Turn_Joystick").AddComponent<VirtualJoystick>();
    stick.SetAxes(0, 1);
    ctx.Step();
    EXPECT_TRUE(controller.dragging);
    EXPECT_TRUE(ctx.Logs().Contains(LogLevel::Warning, "Multipurpose Camera Rig"));
}

}  // namespace
}  // namespace bw
