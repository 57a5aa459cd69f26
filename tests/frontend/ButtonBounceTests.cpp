/*
 * Steps a small scene frame by frame and checks that a press makes an object's scale rise above 1
 * and come back to exactly 1. BounceScene builds the controls under a canvas, and its Watch
 * records the peak and the resting scale over a run of frames. A click, a touch press and a direct
 * PressButton call each start a bounce, which is read back through the UIRect or, for an object in
 * the world, through its transform.
 */
#include "frontend/ButtonBounce.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "support/GameSceneContext.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bw {
namespace {

struct BounceScene {
    test::GameSceneContext context;
    // Relies on context being declared first: members are initialised in declaration order, and
    // this one is created through it.
    SceneObject& hud = context.Create("HUD");
    BounceScene() { hud.AddComponent<Canvas>(); }

    SceneObject& AddButton(const char* name) {
        SceneObject& o = context.Create(name, &hud);
        o.AddComponent<UIRect>().SetSizeDelta({200, 60});
        o.AddComponent<Image>();
        o.AddComponent<ButtonBounce>();
        return o;
    }
    // The largest scale seen over `frames`, and the scale after them.
    std::pair<float, float> Watch(const UIRect& rect, int frames) {
        // Starts from the present scale, so a peak standing before the first step still counts.
        float largest = rect.Scale();
        for (int i = 0; i < frames; ++i) {
            context.Step();
            largest = std::max(largest, rect.Scale());
        }
        return {largest, rect.Scale()};
    }
};

TEST(ButtonBounce, AClickBouncesTheButtonUpAndBackToExactlyItsSizeEvenWhileTheGameIsPaused) {
    BounceScene s;
    SceneObject& missions = s.AddButton("MissionsButton");
    Button& button = missions.AddComponent<Button>();
    const UIRect& rect = *missions.GetComponent<UIRect>();
    s.context.Step();
    // The second pass stops game time, so a bounce timed by it would never move.
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        s.context.GetTime().SetTimeScale(timeScale);
        const ScreenRect before = rect.ScreenRectangle();
        ASSERT_TRUE(button.Click());
        s.context.Step(5);
        const ScreenRect grown = rect.ScreenRectangle();
        EXPECT_GT(grown.Width, before.Width) << "drawn larger";
        EXPECT_NEAR(grown.X + grown.Width / 2, before.X + before.Width / 2, 0.01f) << "about its middle";
        const auto [largest, after] = s.Watch(rect, 20);
        // Five frames have already gone by, so the peak must still be standing or ahead for this
        // to hold.
        EXPECT_NEAR(largest, missions.GetComponent<ButtonBounce>()->BounceScale, 0.03f);
        EXPECT_EQ(after, 1.0f);
    }
}

TEST(ButtonBounce, ATouchButtonBouncesWhenPressedAndAHiddenButtonComesBackAtItsSize) {
    BounceScene s;
    SceneObject& jump = s.AddButton("JumpButton");
    TouchButton& touch = jump.AddComponent<TouchButton>();
    const UIRect& rect = *jump.GetComponent<UIRect>();
    s.context.Step();
    touch.Press();
    s.context.Step(3);
    EXPECT_GT(rect.Scale(), 1.0f);
    jump.SetActive(false);
    // Read with no step in between: switching the object off must itself reset the scale.
    EXPECT_EQ(rect.Scale(), 1.0f);
    jump.SetActive(true);
    s.context.Step(20);
    EXPECT_EQ(rect.Scale(), 1.0f) << "no bounce left over";
}

TEST(ButtonBounce, AnObjectInTheWorldBouncesItsTransform) {
    BounceScene s;
    SceneObject& sign = s.context.Create("PlaySign");
    ButtonBounce& bounce = sign.AddComponent<ButtonBounce>();
    s.context.Step();
    bounce.PressButton();
    s.context.Step(4);
    EXPECT_GT(sign.GetTransform().LocalScale().x, 1.0f);
    s.context.Step(20);
    EXPECT_EQ(sign.GetTransform().LocalScale(), glm::vec3(1.0f));
}

}  // namespace
}  // namespace bw
