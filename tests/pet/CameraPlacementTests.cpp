/*
 * Tests three components that place or turn an object by another one: one turns it towards the
 * main camera, one copies the position of the object tagged as the player, and one puts it in a
 * corner of the camera's view. Each test builds its scene, steps the engine so that the components
 * start and update, and reads the transform back. With no camera, no player or a destroyed player,
 * the transform must stay exactly as it was. The corner tests also look at log lines, which pass a
 * static filter that has to be reset after use.
 */
#include "CameraTestContext.h"

#include "pet/AlignObjectToCameraPoint.h"
#include "pet/FaceCamera.h"
#include "pet/FollowPlayer.h"
#include "platform/graphics/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bw {
namespace {

// Catches the NaN or infinity that normalising a zero-length direction would put into a rotation.
bool Finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

SceneObject& AddMainCamera(test::CameraTestContext& ctx, const glm::vec3& position) {
    SceneObject& object = ctx.Create("Main Camera");
    object.SetTag("MainCamera");
    object.AddComponent<Camera>();
    object.GetTransform().SetPosition(position);
    return object;
}

struct FaceCase {
    glm::vec3 object;
    glm::vec3 camera;
};

TEST(CameraFaceCamera, TurnsTheObjectToLookAtTheMainCamera) {
    // Two cases put the camera straight above and straight below, where the viewing direction is
    // parallel to the up axis and a plain look-at has no unique roll. Only the forward direction
    // is compared, so any roll passes.
    const FaceCase cases[] = {{{0, 0, 0}, {0, 0, 10}}, {{0, 0, 0}, {10, 0, 0}}, {{2, 1, -3}, {-4, 5, 6}},
                              {{0, 0, 0}, {0, 10, 0}}, {{0, 0, 0}, {0, -3, 0}}, {{5, 5, 5}, {5, 5, 4}}};
    for (const FaceCase& c : cases) {
        test::CameraTestContext ctx;
        SceneObject& camera = AddMainCamera(ctx, c.camera);
        SceneObject& bubble = ctx.Create("SpeechBubble");
        bubble.AddComponent<FaceCamera>();
        bubble.GetTransform().SetPosition(c.object);
        ctx.Step();
        const glm::vec3 expected = glm::normalize(c.camera - c.object);
        EXPECT_NEAR(glm::dot(bubble.GetTransform().Forward(), expected), 1.0f, 1e-4f)
            << "camera at " << c.camera.x << "," << c.camera.y << "," << c.camera.z;

        // It keeps facing the camera as the camera moves.
        camera.GetTransform().SetPosition(c.camera + glm::vec3(3, 0, 0));
        ctx.Step();
        EXPECT_NEAR(glm::dot(bubble.GetTransform().Forward(), glm::normalize(c.camera + glm::vec3(3, 0, 0) - c.object)),
                    1.0f, 1e-4f);
    }
}

TEST(CameraFaceCamera, AtTheCamerasOwnPositionOrWithoutACameraTheRotationStays) {
    test::CameraTestContext ctx;
    SceneObject& bubble = ctx.Create("SpeechBubble");
    bubble.AddComponent<FaceCamera>();
    bubble.GetTransform().SetEulerAngles({0, 45, 0});
    const glm::quat before = bubble.GetTransform().Rotation();
    ctx.Step();
    EXPECT_EQ(bubble.GetTransform().Rotation(), before) << "no main camera";

    // Camera and bubble now share the origin, which leaves no direction to look in; the old
    // rotation must survive unchanged and free of NaN.
    AddMainCamera(ctx, {0, 0, 0});
    ctx.Step(3);
    EXPECT_TRUE(Finite(bubble.GetTransform().Rotation()));
    EXPECT_EQ(bubble.GetTransform().Rotation(), before);
}

TEST(CameraFollowPlayer, CopiesThePlayersPositionButNotItsRotation) {
    test::CameraTestContext ctx;
    SceneObject& pet = ctx.Create("CharController");
    pet.SetTag("Player");
    ctx.Create("Sofa").SetTag("Untagged");
    SceneObject& light = ctx.Create("PlayerLight");
    auto& follow = light.AddComponent<FollowPlayer>();
    light.GetTransform().SetEulerAngles({50, 0, 0});
    const glm::quat lightRotation = light.GetTransform().Rotation();
    // This first step resolves the player by its tag; the untagged sofa must not be taken.
    ctx.Step();
    EXPECT_TRUE(follow.canFollowPlayer);
    EXPECT_EQ(follow.player.Get(), &pet);

    pet.GetTransform().SetPosition({3, 0.5f, -2});
    pet.GetTransform().SetEulerAngles({0, 90, 0});
    ctx.Step();
    EXPECT_EQ(light.GetTransform().Position(), glm::vec3(3, 0.5f, -2));
    EXPECT_EQ(light.GetTransform().Rotation(), lightRotation);

    follow.canFollowPlayer = false;
    pet.GetTransform().SetPosition({9, 9, 9});
    ctx.Step();
    EXPECT_EQ(light.GetTransform().Position(), glm::vec3(3, 0.5f, -2));
}

TEST(CameraFollowPlayer, WithNoPlayerOrADestroyedOneItStaysWhereItIs) {
    test::CameraTestContext ctx;
    SceneObject& lonely = ctx.Create("Follower");
    lonely.AddComponent<FollowPlayer>();
    lonely.GetTransform().SetPosition({1, 2, 3});
    ctx.Step(2);
    EXPECT_EQ(lonely.GetTransform().Position(), glm::vec3(1, 2, 3));

    SceneObject& pet = ctx.Create("CharController");
    pet.SetTag("Player");
    SceneObject& light = ctx.Create("PlayerLight");
    light.AddComponent<FollowPlayer>();
    pet.GetTransform().SetPosition({4, 0, 4});
    ctx.Step();
    ASSERT_EQ(light.GetTransform().Position(), glm::vec3(4, 0, 4));

    // The pet moves and is destroyed before the next step, so (6, 0, 6) must not reach the light,
    // which keeps the last place it copied.
    pet.GetTransform().SetPosition({6, 0, 6});
    ctx.GetScene().Destroy(pet);
    ctx.Step(3);
    EXPECT_EQ(light.GetTransform().Position(), glm::vec3(4, 0, 4));
}

TEST(CameraAlignObjectToCameraPoint, SitsInTheChosenCornerOfTheViewAtItsDepth) {
    const Align corners[] = {Align::BottomLeft, Align::TopRight};
    for (Align corner : corners) {
        test::CameraTestContext ctx;
        SceneObject& cameraObject = AddMainCamera(ctx, {0, 0, 0});
        Camera& camera = *cameraObject.GetComponent<Camera>();
        camera.FieldOfView = 60;
        camera.Aspect = 2;
        SceneObject& badge = ctx.Create("CornerBadge", &cameraObject);
        // Depth is the local z under the camera and is kept; only x and y are worked out from it.
        badge.GetTransform().SetLocalPosition({0, 0, 10});
        auto& align = badge.AddComponent<AlignObjectToCameraPoint>();
        align.AlignPoint = corner;
        ctx.Step();

        // View height at depth 10 with a 60 degree field of view: 2 x 10 x tan(30) = 11.547.
        // Aspect 2 makes the width twice that, so the corner is at x = 11.547 and y = 5.774, both
        // negative for the bottom left.
        const float h = 2.0f * 10.0f * std::tan(glm::radians(30.0f));
        const float sign = corner == Align::BottomLeft ? -1.0f : 1.0f;
        const glm::vec3 local = badge.GetTransform().LocalPosition();
        EXPECT_NEAR(local.x, sign * h, 1e-4f);  // w / 2 with w = 2h
        EXPECT_NEAR(local.y, sign * h / 2, 1e-4f);
        EXPECT_FLOAT_EQ(local.z, 10);
        EXPECT_EQ(align.camera.Get(), &camera) << "taken from the parent when not set";
        EXPECT_TRUE(ctx.Logs().Contains("AlignObjectToCameraPoint"));
        EXPECT_TRUE(ctx.Logs().Contains("w/h : "));

        // The corner lies on the view's edge: its screen point is the screen's corner.
        const glm::vec3 screen = camera.WorldToScreenPoint(badge.GetTransform().Position(), 200, 100);
        // The 200 x 100 screen has the same aspect of 2 and its y runs downwards, so the bottom
        // left corner is (0, 100).
        EXPECT_NEAR(screen.x, corner == Align::BottomLeft ? 0.0f : 200.0f, 1e-2f);
        EXPECT_NEAR(screen.y, corner == Align::BottomLeft ? 100.0f : 0.0f, 1e-2f);
    }
}

TEST(CameraAlignObjectToCameraPoint, LogsFieldOfViewAndViewSizeEveryFrameUnlessHidden) {
    test::CameraTestContext ctx;
    SceneObject& cameraObject = AddMainCamera(ctx, {0, 0, 0});
    Camera& camera = *cameraObject.GetComponent<Camera>();
    camera.FieldOfView = 60;
    camera.Aspect = 2;
    SceneObject& badge = ctx.Create("CornerBadge", &cameraObject);
    badge.GetTransform().SetLocalPosition({0, 0, 4});
    badge.AddComponent<AlignObjectToCameraPoint>();
    // Counts lines whose whole text matches, so a line that merely contains 60 is not counted.
    auto count = [&](std::string_view text) {
        size_t n = 0;
        for (const LogLine& line : ctx.Logs().Lines()) n += line.text == text;
        return n;
    };
    ctx.Step(5);
    // w/h with h = 2 * 4 * tan(30 degrees) = 4.6188 and w = 2h, printed short (no trailing zeros).
    std::string sizes;
    for (const LogLine& line : ctx.Logs().Lines()) {
        if (line.text.rfind("w/h : ", 0) == 0) sizes = line.text;
    }
    EXPECT_EQ(sizes.rfind("w/h : 9.2376", 0), 0u) << sizes;
    EXPECT_NE(sizes.find("/4.6188"), std::string::npos) << sizes;
    EXPECT_EQ(count("60"), 5u);
    EXPECT_EQ(count(sizes), 5u) << sizes;

    Log::Hide("w/h : ");
    Log::Hide("60");
    // The five earlier lines have to go first, or the zero counts below would still see them.
    ctx.Logs().Clear();
    ctx.Step(3);
    // The filter is set through static calls and would outlast this test, so it is lifted before
    // the checks; the step after them shows that logging resumes.
    Log::ShowAll();
    EXPECT_EQ(count(sizes), 0u);
    EXPECT_EQ(count("60"), 0u);
    ctx.Step();
    EXPECT_EQ(count(sizes), 1u);
}

TEST(CameraAlignObjectToCameraPoint, WithoutACameraItStaysPut) {
    test::CameraTestContext ctx;
    SceneObject& badge = ctx.Create("CornerBadge");
    badge.GetTransform().SetLocalPosition({1, 1, 4});
    badge.AddComponent<AlignObjectToCameraPoint>();
    ctx.Step(2);
    EXPECT_EQ(badge.GetTransform().LocalPosition(), glm::vec3(1, 1, 4));
}

}  // namespace
}  // namespace bw
