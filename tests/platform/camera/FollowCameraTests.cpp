/*
 * Runs a follow camera frame by frame in a small test scene and checks where its rig ends up and
 * which way it faces. The fixture holds a pet as the target and a rig carrying the camera; the
 * tests set damping and target directly, move or turn the pet, step the scene and read the rig
 * back. A move has to come before the step, because the rig is placed during it.
 */
#include "platform/camera/CameraModule.h"
#include "platform/camera/FollowCamera.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bw {
namespace {

class FollowCameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterCameraModule();
        mFollow.Target = Ref<SceneObject>(mPet);
        mFollow.Offset = {0, 2, -5};
        mFollow.LookAtOffset = {0, 0, 0};
    }

    glm::vec3 RigPosition() { return mRig.GetTransform().Position(); }

    // Moves the pet at `velocity` for `seconds`, one frame at a time, before the rig's late update.
    void Walk(const glm::vec3& velocity, float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame; truncation alone would drop one
        // whenever float error leaves the quotient just below a whole number.
        const int frames = static_cast<int>(seconds / mContext.FrameSeconds() + 0.5f);
        for (int i = 0; i < frames; ++i) {
            mPet.GetTransform().Translate(velocity * mContext.FrameSeconds(), true);
            mContext.Step();
        }
    }

    test::SceneTestContext mContext;
    SceneObject& mPet = mContext.Create("Sammy");
    SceneObject& mRig = mContext.Create("Multipurpose Camera Rig");
    FollowCamera& mFollow = mRig.AddComponent<FollowCamera>();
};

TEST_F(FollowCameraTest, TrailsAMovingTargetBySpeedTimesDampingThenSettlesOnIt) {
    mFollow.PositionDamping = 0.25f;
    mFollow.OffsetInTargetSpace = false;
    mFollow.SnapToTarget();
    EXPECT_EQ(RigPosition(), glm::vec3(0, 2, -5));

    const glm::vec3 velocity(4, 0, 0);
    // Three seconds is twelve times the damping, long enough for the start-up part of the lag to
    // die away and leave a steady gap.
    Walk(velocity, 3.0f);
    // The offset has no x part, so the difference in x is the whole lag: 4 units a second x 0.25 s
    // = 1 unit, give or take one frame of travel.
    const float lag = mPet.GetTransform().Position().x - (RigPosition().x - 0.0f);
    EXPECT_NEAR(lag, 4.0f * 0.25f, 4.0f * mContext.FrameSeconds()) << "a first-order lag trails by v x damping";

    Walk(glm::vec3(0), 2.0f);
    const glm::vec3 settled = mPet.GetTransform().Position() + glm::vec3(0, 2, -5);
    EXPECT_NEAR(glm::distance(RigPosition(), settled), 0.0f, 1e-2f);
    const glm::vec3 toPet = glm::normalize(mPet.GetTransform().Position() - RigPosition());
    EXPECT_GT(glm::dot(mRig.GetTransform().Forward(), toPet), 0.9999f) << "looking at the pet";
}

// The pet turns round (the welcome view in front of it hands over to the view from behind): the rig swings round
// it at its distance and never passes through it.
TEST_F(FollowCameraTest, AHalfTurnOfTheTargetSwingsTheRigRoundItNotThroughIt) {
    mFollow.PositionDamping = 0.3f;
    mFollow.SnapToTarget();
    ASSERT_EQ(RigPosition(), glm::vec3(0, 2, -5));
    mPet.GetTransform().SetEulerAngles({0, 180, 0});  // behind it is now +Z
    float nearest = 100.0f;
    float worstLook = 1.0f;
    for (int frame = 0; frame < 180; ++frame) {
        mContext.Step();
        const glm::vec3 p = RigPosition();
        // Height is left out so that this is the radius of the swing, 5 at both ends; a straight
        // path from z = -5 to z = 5 would bring it down to 0.
        nearest = std::min(nearest, glm::length(glm::vec2(p.x, p.z)));
        const glm::vec3 toPet = glm::normalize(mPet.GetTransform().Position() - p);
        worstLook = std::min(worstLook, glm::dot(mRig.GetTransform().Forward(), toPet));
    }
    EXPECT_GT(worstLook, 0.95f) << "the pet stayed in the picture";
    EXPECT_GT(nearest, 4.9f) << "kept its distance from the pet all the way round";
    EXPECT_NEAR(glm::distance(RigPosition(), glm::vec3(0, 2, 5)), 0.0f, 0.05f) << "ends behind it";
}

TEST_F(FollowCameraTest, ZeroDampingSitsOnTheTargetEveryFrameAndOffsetTurnsWithIt) {
    mFollow.PositionDamping = 0;
    mFollow.RotationDamping = 0;
    mPet.GetTransform().SetPosition({3, 0, 3});
    mPet.GetTransform().SetEulerAngles({0, 90, 0});  // facing +X: "behind" is -X
    mContext.Step();
    // The quarter turn takes the offset (0, 2, -5) to (-5, 2, 0), and adding the pet's (3, 0, 3)
    // gives (-2, 2, 3).
    const glm::vec3 p = RigPosition();
    EXPECT_NEAR(p.x, -2.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    EXPECT_NEAR(p.z, 3.0f, 1e-4f);
}

TEST_F(FollowCameraTest, ANewTargetIsFollowedAndALostOneLeavesTheRigWhereItIs) {
    mFollow.PositionDamping = 0;
    SceneObject& controller = mContext.Create("CharController");
    controller.GetTransform().SetPosition({10, 0, 0});
    FollowCamera* byName = mRig.GetComponent<FollowCamera>();
    ASSERT_TRUE(byName->CallOperation("SetTarget", CallArg(std::any(Ref<SceneObject>(controller)))));
    mContext.Step();
    EXPECT_NEAR(RigPosition().x, 10.0f, 1e-4f);

    mContext.GetScene().Destroy(controller);
    // The controller is freed at the end of the first frame, so the second one runs with no
    // target.
    mContext.Step(2);
    EXPECT_NEAR(RigPosition().x, 10.0f, 1e-4f);
    mFollow.SetEnabled(false);
    mFollow.Target = Ref<SceneObject>(mPet);
    mContext.Step();
    // The pet stands at the origin, so following it would have taken x to 0.
    EXPECT_NEAR(RigPosition().x, 10.0f, 1e-4f) << "a disabled follow camera does not move";
}

TEST_F(FollowCameraTest, ValidationRefusesNegativeDamping) {
    mFollow.PositionDamping = -1;
    EXPECT_NE(mFollow.Validate().Error().find("PositionDamping"), std::string::npos);
}

}  // namespace
}  // namespace bw
