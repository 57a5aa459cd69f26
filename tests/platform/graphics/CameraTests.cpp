/*
 * Checks the camera's conversions between screen pixels and world rays, its viewport, the choice
 * of main camera and its validation. Screen points count from the top left with Y downwards, while
 * the view looks along +Z with +Y up, so the expected values flip Y. Rays begin on the near plane,
 * not at the camera. Each test gets a new fixture with its own scene, so no camera carries over
 * from another test.
 */
#include "platform/graphics/Camera.h"
#include "platform/graphics/GraphicsModule.h"
#include "platform/graphics/Screen.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bw {
namespace {

constexpr float cTolerance = 1e-4f;

// Compares axis by axis, so a failure names the component that is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = cTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
  protected:
    // Runs after mContext is built but before the test body, so the module is registered before
    // any camera is added.
    void SetUp() override { RegisterGraphicsModule(); }

    Camera& MakeCamera(const char* name, const glm::vec3& position, const glm::vec3& euler) {
        SceneObject& object = mContext.Create(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }

    test::SceneTestContext mContext;
};

TEST_F(CameraTest, RayThroughTheScreenCentreIsTheCameraForward) {
    Camera& camera = MakeCamera("Cam", {1, 2, 3}, {20, 35, 0});
    const Ray ray = camera.ScreenPointToRay(640, 360, 1280, 720);
    ExpectNear(ray.direction, camera.GetTransform().Forward());
    // (640, 360) is the middle of 1280 by 720, so the origin is the camera position moved forward
    // by NearClip alone.
    ExpectNear(ray.origin, glm::vec3(1, 2, 3) + camera.GetTransform().Forward() * camera.NearClip);
}

TEST_F(CameraTest, RaysThroughEdgesAndCornersLieOnTheFieldOfView) {
    Camera& camera = MakeCamera("Cam", {0, 0, 0}, {0, 0, 0});
    camera.FieldOfView = 60;
    const float w = 800, h = 400;
    // FieldOfView spans the full height, so the top edge lies at half of it: tan 30 degrees is
    // about 0.577. With an aspect of 2, the side edges lie at about 1.155.
    const float tanHalf = std::tan(glm::radians(30.0f));
    const float aspect = w / h;
    const struct {
        float x, y;
        glm::vec3 local;  // direction before normalising, screen Y down means world +Y at the top
    } cases[] = {
        {400, 0, {0, tanHalf, 1}},
        {400, 400, {0, -tanHalf, 1}},
        {0, 200, {-tanHalf * aspect, 0, 1}},
        {800, 200, {tanHalf * aspect, 0, 1}},
        {0, 0, {-tanHalf * aspect, tanHalf, 1}},
        {800, 400, {tanHalf * aspect, -tanHalf, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.x << ", " << c.y);
        ExpectNear(camera.ScreenPointToRay(c.x, c.y, 800, 400).direction, glm::normalize(c.local));
    }
    const Ray top = camera.ScreenPointToRay(400, 0, 800, 400);
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top.direction, glm::vec3(0, 0, 1)))), 30.0f, 1e-3f);
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndSpanTheSize) {
    Camera& camera = MakeCamera("Map", {0, 10, 0}, {90, 0, 0});
    camera.Orthographic = true;
    // The size is half the view's height. At 200 by 100 pixels the aspect is 2, so the view
    // reaches 4 up and 8 sideways.
    camera.OrthographicSize = 4;
    const Ray corner = camera.ScreenPointToRay(0, 0, 200, 100);
    ExpectNear(corner.direction, glm::vec3(0, -1, 0));
    // Looking down with +Y of the view towards world +Z: the top-left corner is at x -8, z +4.
    ExpectNear(corner.origin, glm::vec3(-8, 10 - camera.NearClip, 4));
}

TEST_F(CameraTest, WorldToScreenPointInvertsTheScreenRay) {
    Camera& camera = MakeCamera("Cam", {0, 1, -5}, {10, -15, 0});
    for (glm::vec2 point : {glm::vec2(640, 360), glm::vec2(10, 700), glm::vec2(1200, 40)}) {
        const Ray ray = camera.ScreenPointToRay(point.x, point.y, 1280, 720);
        // Any point along the ray must project back to the same pixel; 7 is just a distance in
        // front of the camera.
        const glm::vec3 world = ray.GetPoint(7.0f);
        const glm::vec3 screen = camera.WorldToScreenPoint(world, 1280, 720);
        EXPECT_NEAR(screen.x, point.x, 1e-2f);
        EXPECT_NEAR(screen.y, point.y, 1e-2f);
        EXPECT_GT(screen.z, 0);
        // The z of the screen point carries the depth, without which a pixel would stand for a
        // whole ray.
        ExpectNear(camera.ScreenToWorldPoint(screen, 1280, 720), world, 1e-3f);
    }
    EXPECT_LT(camera.WorldToScreenPoint(glm::vec3(0, 1, -20), 1280, 720).z, 0) << "behind the camera";
}

TEST_F(CameraTest, ViewportRectanglesMapScreenPointsAndAspect) {
    // Conversions called without a width and height use this size. The rectangle becomes 250/1000
    // = 0.25 wide and 250/500 = 0.5 high, and its own 250 by 250 pixels give an aspect of 1.
    Screen::SetSize(1000, 500);
    Camera& minimap = MakeCamera("Minimap", {0, 0, 0}, {0, 0, 0});
    minimap.SetPixelRect({750, 0, 250, 250});
    EXPECT_EQ(minimap.Viewport, glm::vec4(0.75f, 0, 0.25f, 0.5f));
    EXPECT_FLOAT_EQ(minimap.EffectiveAspect(), 1.0f);
    // (875, 125) is the centre of the rectangle, not of the screen, so the ray must point straight
    // ahead.
    ExpectNear(minimap.ScreenPointToRay(875, 125).direction, glm::vec3(0, 0, 1));
    EXPECT_EQ(minimap.PixelRect(), glm::vec4(750, 0, 250, 250));
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera("First", {0, 0, 0}, {0, 0, 0});
    Camera& tagged = MakeCamera("Tagged", {0, 0, 0}, {0, 0, 0});
    // Neither camera has the tag yet, so the one made first wins.
    EXPECT_EQ(Camera::Main(), &first);
    tagged.Object().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first);
    tagged.SetEnabled(true);
    // The tagged camera is enabled again but its object is inactive, which rules it out as well;
    // with the first one disabled, none is left.
    tagged.Object().SetActive(false);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &first);
    EXPECT_EQ(Camera::FindTagged("MinimapCamera"), nullptr);
}

TEST_F(CameraTest, ValidationNamesTheBadField) {
    Camera& camera = MakeCamera("Cam", {0, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(camera.Validate().Ok());
    camera.FarClip = 0.1f;
    EXPECT_NE(camera.Validate().Error().find("FarClip"), std::string::npos);
    // Put back in range first, so FieldOfView is the only bad field in the next check.
    camera.FarClip = 150;
    camera.FieldOfView = 0;
    EXPECT_NE(camera.Validate().Error().find("FieldOfView"), std::string::npos);
}

}  // namespace
}  // namespace bw
