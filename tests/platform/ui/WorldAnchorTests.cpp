/*
 * Checks that a UI marker follows a point in the 3D scene. MarkerScene sets up a camera, a head
 * and a marker with no target; each test moves objects or changes the target, steps, and reads
 * where the marker stands. The expected place is projected through the camera separately, and the
 * marker's text shows whether it is visible.
 */
#include "UiTestContext.h"

#include "platform/graphics/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldAnchor.h"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

// A camera at (0, 1, -6) looking along +Z at a head that starts at (0, 1.6, 0), and a marker on a pixel-sized
// canvas anchored at the top centre, as a HUD's marker is.
struct MarkerScene {
    UiTestContext ctx;
    Camera* camera = nullptr;
    SceneObject* head = nullptr;
    UIRect* rect = nullptr;
    Text* text = nullptr;
    WorldAnchor* anchor = nullptr;

    MarkerScene() {
        SceneObject& eye = ctx.Create("Main Camera");
        camera = &eye.AddComponent<Camera>();
        eye.GetTransform().SetPosition({0.0f, 1.0f, -6.0f});
        head = &ctx.Create("Head");
        head->GetTransform().SetPosition({0.0f, 1.6f, 0.0f});
        // This canvas keeps its units equal to screen pixels, so projected points and the marker's
        // rectangle compare directly.
        Canvas& canvas = ctx.MakeCanvas("HUD");
        rect = &ctx.MakeRect("ExclamationMark", canvas.Object(), {0, 0}, {120, 120});
        rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        rect->SetPivot({0.5f, 1.0f});
        text = &rect->Object().AddComponent<Text>();
        anchor = &rect->Object().AddComponent<WorldAnchor>();
        anchor->WorldOffset = {0.0f, 0.45f, 0.0f};
        ctx.Step();
    }
    // Projects the head's current position plus the offset, so (0, 1.6, 0) becomes the point (0,
    // 2.05, 0). The size must match the context's 1280x720 screen, and the head must still exist.
    glm::vec2 Expected() const {
        const glm::vec3 p =
            camera->WorldToScreenPoint(head->GetTransform().Position() + anchor->WorldOffset, 1280, 720);
        return {p.x, p.y};
    }
    // The marker's pivot (its bottom middle) on screen.
    glm::vec2 Pivot() const {
        const ScreenRect r = rect->ScreenRectangle();
        return {r.X + r.Width * 0.5f, r.Y + r.Height};
    }
};

TEST(WorldAnchor, TheMarkersPivotFollowsThePointAboveTheHeadAsTheHeadAndTheCameraMove) {
    MarkerScene m;
    m.anchor->SetTarget(m.head);
    m.ctx.Step();
    // The first row is the starting pose and the next two move the head. The last keeps the head
    // still and moves the camera alone, which must shift the marker too.
    const std::pair<glm::vec3, glm::vec3> moves[] = {
        {{0.0f, 1.6f, 0.0f}, {0.0f, 1.0f, -6.0f}},
        {{2.0f, 1.6f, 1.0f}, {0.0f, 1.0f, -6.0f}},
        {{-3.0f, 0.9f, 4.0f}, {0.0f, 1.0f, -6.0f}},
        {{-3.0f, 0.9f, 4.0f}, {-1.0f, 2.0f, -3.0f}},
    };
    for (const auto& [headAt, cameraAt] : moves) {
        SCOPED_TRACE(testing::Message() << "head " << headAt.x << "," << headAt.y << "," << headAt.z);
        m.head->GetTransform().SetPosition(headAt);
        m.camera->GetTransform().SetPosition(cameraAt);
        m.ctx.Step();
        const glm::vec2 expected = m.Expected();
        EXPECT_NEAR(m.Pivot().x, expected.x, 0.5f);
        EXPECT_NEAR(m.Pivot().y, expected.y, 0.5f);
        ASSERT_TRUE(m.anchor->ScreenPoint());
        EXPECT_TRUE(m.text->Enabled());
    }
    // Screen Y grows downwards, so a smaller value is higher up. This uses the pose of the last
    // row.
    EXPECT_LT(m.Pivot().y, m.camera->WorldToScreenPoint(m.head->GetTransform().Position(), 1280, 720).y)
        << "the marker stands above the head on screen";
}

TEST(WorldAnchor, BehindTheCameraTheMarkerIsHiddenButStaysActiveAndComesBackInView) {
    MarkerScene m;
    m.anchor->SetTarget(m.head);
    m.ctx.Step();
    // The camera is at z = -6 looking along +Z, so z = -9 puts the head 3 units behind it.
    m.head->GetTransform().SetPosition({0.0f, 1.6f, -9.0f});
    m.ctx.Step();
    EXPECT_FALSE(m.text->Enabled());
    // Hiding switches off the text and leaves the object active, so the marker can show itself
    // again once the head is back in view.
    EXPECT_TRUE(m.rect->Object().ActiveSelf());
    EXPECT_FALSE(m.anchor->ScreenPoint());

    m.head->GetTransform().SetPosition({1.0f, 1.6f, 2.0f});
    m.ctx.Step();
    EXPECT_TRUE(m.text->Enabled());
    EXPECT_NEAR(m.Pivot().x, m.Expected().x, 0.5f);

    // Hidden when it is switched off keeps no graphic switched off behind the switch.
    m.head->GetTransform().SetPosition({0.0f, 1.6f, -9.0f});
    m.ctx.Step();
    m.rect->Object().SetActive(false);
    // No step comes between the switch and this check: turning the object off must itself enable
    // the text again.
    EXPECT_TRUE(m.text->Enabled());
}

TEST(WorldAnchor, WithNoTargetOrADestroyedOneTheElementIsLeftWhereItIsAndShown) {
    MarkerScene m;
    const glm::vec2 laidOut = m.Pivot();
    m.ctx.Step();
    // Exact equality, since without a target nothing should move the marker at all.
    EXPECT_EQ(m.Pivot(), laidOut);
    m.anchor->SetTarget(m.head);
    m.ctx.Step();
    // From here m.head must not be used, which rules out Expected() as well.
    m.ctx.GetScene().Destroy(*m.head);
    m.ctx.Step(2);
    EXPECT_TRUE(m.text->Enabled());
    EXPECT_FALSE(m.anchor->ScreenPoint());
}

}  // namespace
}  // namespace bw::test
