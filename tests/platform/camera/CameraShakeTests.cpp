/*
 * Tests the shake laid over the main camera's view. ShakeScene puts a camera on a follow rig
 * behind a motionless pet, lets it settle and keeps the resting view and position for comparison.
 * The tests start shakes through the static ShakeMain, step the scene and read the camera's
 * ShakeOffset, which is kept apart from the rig's transform. That separation lets a finished shake
 * return the view exactly to rest.
 */
#include "platform/camera/CameraModule.h"
#include "platform/camera/CameraShake.h"
#include "platform/camera/FollowCamera.h"
#include "platform/graphics/Camera.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bw {
namespace {

// A follow rig with the main camera on it, behind a pet standing still.
struct ShakeScene {
    // Zero damping puts the rig in place without lag, and the two steps let it get there before
    // the resting values are taken. Any later difference in the view then comes from the shake.
    ShakeScene() {
        RegisterCameraModule();
        FollowCamera& follow = rig.AddComponent<FollowCamera>();
        follow.Target = Ref<SceneObject>(&pet);
        follow.PositionDamping = 0;
        follow.RotationDamping = 0;
        camera = &rig.AddComponent<Camera>();
        rig.SetTag("MainCamera");
        context.Step(2);
        still = camera->ViewMatrix();
        where = rig.GetTransform().Position();
    }
    float Moved() const { return glm::length(camera->ShakeOffset()); }

    // Declared before pet and rig, whose initialisers create their objects in it.
    test::SceneTestContext context;
    SceneObject& pet = context.Create("Sammy");
    SceneObject& rig = context.Create("Multipurpose Camera Rig");
    Camera* camera = nullptr;
    glm::mat4 still{1.0f};
    glm::vec3 where{0.0f};
};

TEST(CameraShake, ShakesTheViewNotTheRigDiesAwayAndEndsWithTheCameraExactlyWhereItWas) {
    ShakeScene s;
    CameraShake::ShakeMain(0.1f, 0.5f);
    ASSERT_TRUE(s.rig.GetComponent<CameraShake>()) << "added to the main camera's object";
    float early = 0, late = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        s.context.Step();
        EXPECT_EQ(s.rig.GetTransform().Position(), s.where) << "the rig never moves";
        EXPECT_LE(s.Moved(), 0.1f * 1.5f);
        // Compares peaks over several frames, 1 to 6 against 22 to 29, since the offset in a
        // single frame may happen to be near zero even in a strong shake.
        if (frame <= 6) early = std::max(early, s.Moved());
        if (frame >= 22 && frame < 30) late = std::max(late, s.Moved());
    }
    EXPECT_GT(early, 0.03f) << "a shake that shows";
    EXPECT_LT(late, early * 0.25f) << "and dies away";
    s.context.Step(2);
    EXPECT_FALSE(s.rig.GetComponent<CameraShake>()->Shaking());
    EXPECT_EQ(s.camera->ShakeOffset(), glm::vec3(0.0f));
    // Exact equality, not a tolerance: the offset must end at zero and leave no residue in the
    // view.
    EXPECT_EQ(s.camera->ViewMatrix(), s.still);
}

TEST(CameraShake, AWeakerShakeDuringAStrongOneNeitherCutsItShortNorWeakensIt) {
    ShakeScene s;
    CameraShake::ShakeMain(0.2f, 0.6f);
    s.context.Step(6);
    // Starts while the strong shake is still running and is both weaker and shorter. If it
    // replaced the first one, Shaking would be false after the next 12 steps.
    CameraShake::ShakeMain(0.02f, 0.1f);
    s.context.Step(12);  // past the weak one's end
    EXPECT_TRUE(s.rig.GetComponent<CameraShake>()->Shaking());
    s.context.Step(24);
    EXPECT_EQ(s.camera->ShakeOffset(), glm::vec3(0.0f));
}

TEST(CameraShake, HeldWhileTheGameIsPausedAndClearedWhenSwitchedOff) {
    ShakeScene s;
    CameraShake::ShakeMain(0.1f, 0.5f);
    s.context.Step(3);
    const glm::vec3 at = s.camera->ShakeOffset();
    // With time stopped, 60 steps must neither use up the shake nor pick a new offset, so the
    // value is compared exactly.
    s.context.GetTime().SetTimeScale(0.0f);
    s.context.Step(60);
    EXPECT_TRUE(s.rig.GetComponent<CameraShake>()->Shaking());
    EXPECT_EQ(s.camera->ShakeOffset(), at);
    // No step follows, so disabling must clear the offset by itself.
    s.rig.GetComponent<CameraShake>()->SetEnabled(false);
    EXPECT_EQ(s.camera->ShakeOffset(), glm::vec3(0.0f));
}

TEST(CameraShake, NothingToShakeOrNothingAskedChangesNothing) {
    {
        // This context lives in its own block so that it is gone before ShakeScene creates
        // another; ShakeMain takes no context argument.
        test::SceneTestContext context;
        RegisterCameraModule();
        SceneObject& lamp = context.Create("Lamp");
        CameraShake::ShakeMain(0.1f);  // no camera at all
        context.Step();
        EXPECT_FALSE(lamp.GetComponent<CameraShake>());
    }
    ShakeScene s;
    CameraShake::ShakeMain(0.0f);
    CameraShake::ShakeMain(-1.0f);
    s.context.Step();
    // Reads the component without a null check, so it relies on ShakeMain adding one to the rig
    // even when the strength is zero or negative.
    EXPECT_FALSE(s.rig.GetComponent<CameraShake>()->Shaking());
    EXPECT_EQ(s.camera->ViewMatrix(), s.still);
}

}  // namespace
}  // namespace bw
