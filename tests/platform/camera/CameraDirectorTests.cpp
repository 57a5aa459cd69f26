/*
 * Checks which virtual camera drives the main camera and how its view gets there. The fixture
 * provides one tagged main camera and a CameraDirector; each test adds virtual cameras, steps the
 * scene so the director can choose and apply a view, and then reads the main camera's transform
 * and field of view. Activation beats priority, and priority ties go to the camera enabled last.
 * Changes show only after a step, so every check on the main camera follows one.
 */
#include "platform/camera/CameraDirector.h"
#include "platform/camera/CameraModule.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/graphics/Camera.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// Member order matters: mContext comes first because the director and main camera references below
// are initialised from it. SetUp runs after all of them, so it can tag the object before a test
// takes its first step.
class CameraDirectorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterCameraModule();
        mMainObject.SetTag("MainCamera");
    }

    // Priority and FieldOfView are set after the component is already live, so the director has to
    // read them when it steps and not when the camera is enabled.
    VirtualCamera& Virtual(const char* name, int priority, const glm::vec3& position, float fov = 60) {
        SceneObject& object = mContext.Create(name);
        object.GetTransform().SetPosition(position);
        auto& vcam = object.AddComponent<VirtualCamera>();
        vcam.Priority = priority;
        vcam.FieldOfView = fov;
        return vcam;
    }
    glm::vec3 MainPosition() { return mMainObject.GetTransform().Position(); }

    test::SceneTestContext mContext;
    CameraDirector& mDirector = mContext.GetEngine().AddSubsystem<CameraDirector>();
    SceneObject& mMainObject = mContext.Create("Main Camera");
    Camera& mMain = mMainObject.AddComponent<Camera>();
};

TEST_F(CameraDirectorTest, TheMainCameraTakesTheViewOfTheHighestPriorityOrTheActivatedOne) {
    VirtualCamera& topDown = Virtual("TopDownCamera", 10, {0, 20, 0}, 40);
    VirtualCamera& hotspot = Virtual("Hotspot", 20, {5, 2, 5}, 70);
    VirtualCamera& sofa = Virtual("Sofa", 15, {-3, 1, 0});
    // A pitch of 90 degrees points the camera straight down, which the Forward().y check of -1
    // relies on.
    topDown.GetTransform().SetEulerAngles({90, 0, 0});
    mContext.Step();
    EXPECT_EQ(mDirector.Live(), &hotspot);
    EXPECT_EQ(MainPosition(), glm::vec3(5, 2, 5));
    EXPECT_FLOAT_EQ(mMain.FieldOfView, 70);

    // Priority 10 now wins over 20, because an explicit activation outranks priority.
    topDown.Activate();
    mContext.Step();
    EXPECT_TRUE(topDown.IsLive());
    EXPECT_EQ(MainPosition(), glm::vec3(0, 20, 0));
    EXPECT_NEAR(mMainObject.GetTransform().Forward().y, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(mMain.FieldOfView, 40);

    // Deactivating the activated one goes back to priority; deactivating that one to the next.
    topDown.Deactivate();
    mContext.Step();
    EXPECT_EQ(mDirector.Live(), &hotspot);
    // Switches off the whole object and not only the camera; Sofa at 15 is then the best left.
    hotspot.Object().SetActive(false);
    mContext.Step();
    EXPECT_EQ(mDirector.Live(), &sofa);

    // Deactivate all, then activate one: the CameraSwitch pattern.
    for (VirtualCamera* v : mContext.GetScene().FindComponents<VirtualCamera>()) v->Deactivate();
    mContext.Step();
    EXPECT_EQ(mDirector.Live(), nullptr);
    EXPECT_EQ(MainPosition(), glm::vec3(-3, 1, 0)) << "with none live the main camera stays";
    // Activates by operation name instead of a direct call, and must have the same effect.
    ASSERT_TRUE(topDown.CallOperation("Activate"));
    mContext.Step();
    EXPECT_EQ(mDirector.Live(), &topDown);
}

TEST_F(CameraDirectorTest, EqualPrioritiesGoToTheMostRecentlyEnabled) {
    VirtualCamera& a = Virtual("A", 10, {1, 0, 0});
    VirtualCamera& b = Virtual("B", 10, {2, 0, 0});
    // B was created last and so enabled last, which wins the tie. Turning A off and on below makes
    // it the newer one.
    mContext.Step();
    EXPECT_EQ(mDirector.Live(), &b);
    a.SetEnabled(false);
    a.SetEnabled(true);
    mContext.Step();
    EXPECT_EQ(mDirector.Live(), &a);
    EXPECT_EQ(MainPosition(), glm::vec3(1, 0, 0));
}

TEST_F(CameraDirectorTest, BlendsFromTheOldViewToTheNewOverTheBlendTime) {
    mDirector.BlendSeconds = 1.0f;
    Virtual("Wide", 10, {0, 0, 0}, 60);
    VirtualCamera& close = Virtual("Close", 5, {10, 0, 0}, 30);
    mContext.Step();
    // Even with a one-second blend time set, the first view is taken at once, as there is no old
    // view to blend from.
    EXPECT_EQ(MainPosition(), glm::vec3(0)) << "the first live camera is a cut";

    close.Activate();
    // Five steps of 0.1 s reach half of the one-second blend: x is midway from 0 to 10 and the
    // field of view midway from 60 to 30. Five more steps finish it.
    mContext.SetFrameSeconds(0.1f);
    mContext.Step(5);
    EXPECT_TRUE(mDirector.IsBlending());
    EXPECT_NEAR(MainPosition().x, 5.0f, 1e-3f) << "eased in and out: half way at half time";
    EXPECT_NEAR(mMain.FieldOfView, 45.0f, 1e-3f);
    mContext.Step(5);
    EXPECT_FALSE(mDirector.IsBlending());
    EXPECT_NEAR(MainPosition().x, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(mMain.FieldOfView, 30);
}

TEST_F(CameraDirectorTest, VirtualCamerasFollowAndLookAtTheirTargets) {
    SceneObject& pet = mContext.Create("Pet");
    pet.GetTransform().SetPosition({4, 0, 4});
    VirtualCamera& vcam = Virtual("PetCam", 10, {0, 0, 0});
    vcam.Follow = Ref<SceneObject>(pet);
    vcam.LookAt = Ref<SceneObject>(pet);
    vcam.FollowOffset = {0, 3, -4};
    mContext.Step();
    // The pet at (4, 0, 4) plus the offset (0, 3, -4) gives (4, 3, 0); from there the direction to
    // the pet is (0, -3, 4).
    EXPECT_EQ(MainPosition(), glm::vec3(4, 3, 0));
    const glm::vec3 toPet = glm::normalize(glm::vec3(0, -3, 4));
    EXPECT_GT(glm::dot(mMainObject.GetTransform().Forward(), toPet), 0.9999f);
    EXPECT_EQ(vcam.GetTransform().Position(), glm::vec3(4, 3, 0)) << "the virtual camera's object moves too";
}

// Uses a plain TEST because the fixture would add the very director this case must do without.
TEST(VirtualCamera, ActivatingWithoutADirectorWarnsOnce) {
    test::SceneTestContext context;
    RegisterCameraModule();
    auto& a = context.Create("A").AddComponent<VirtualCamera>();
    a.Activate();
    a.Activate();
    size_t warnings = 0;
    for (const LogLine& line : context.Logs().Lines())
        warnings += line.text.find("no CameraDirector") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
    EXPECT_FALSE(a.IsLive());
}

}  // namespace
}  // namespace bw
