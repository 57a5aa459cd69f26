/*
 * Tests a switch that cycles through a list of virtual cameras by leaving only the current one
 * active, while a director gives the main camera the view of the active one. Each press advances
 * the index at once, and a step then lets the director and the main camera follow. The scene fills
 * the switch's list before the first step, so the switch starts with every camera known.
 */
#include "CameraTestContext.h"

#include "pet/CameraSwitch.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/graphics/Camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw {
namespace {

// Four fixed cameras around a room, the switch that cycles them, and the director giving the main camera the view.
struct SwitchScene {
    test::CameraTestContext ctx;
    CameraDirector& director = ctx.GetEngine().AddSubsystem<CameraDirector>();
    std::vector<VirtualCamera*> cams;
    CameraSwitch& cameraSwitch = ctx.Create("CameraSwitch").AddComponent<CameraSwitch>();

    explicit SwitchScene(int count = 4) {
        SceneObject& main = ctx.Create("Main Camera");
        main.SetTag("MainCamera");
        main.AddComponent<Camera>();
        for (int i = 0; i < count; ++i) {
            SceneObject& object = ctx.Create("Cam" + std::to_string(i));
            // The x coordinate equals the index, so the main camera's position tells which camera
            // it shows.
            object.GetTransform().SetPosition({static_cast<float>(i), 3, 0});
            cams.push_back(&object.AddComponent<VirtualCamera>());
            cameraSwitch.cams.emplace_back(*cams.back());
        }
        ctx.Step();
    }
    // The indices of the camera objects that are active.
    std::vector<int> Active() const {
        // Reads through plain pointers, so it is only for scenes whose cameras all still exist.
        // The test that destroys one asks the remaining cameras directly.
        std::vector<int> active;
        for (size_t i = 0; i < cams.size(); ++i) {
            if (cams[i]->Object().ActiveSelf()) active.push_back(static_cast<int>(i));
        }
        return active;
    }
};

TEST(CameraSwitch, StartsOnTheFirstCameraOnly) {
    SwitchScene s;
    EXPECT_EQ(s.Active(), std::vector<int>{0});
    EXPECT_EQ(s.director.Live(), s.cams[0]);
}

TEST(CameraSwitch, EachPressShowsTheNextCameraAndFourPressesReturnToTheFirst) {
    SwitchScene s;
    // With four cameras the index after 3 is 0; the fifth press shows that the cycle goes on from
    // there.
    const int expected[] = {1, 2, 3, 0, 1};
    for (int shown : expected) {
        s.cameraSwitch.NextCam();
        s.ctx.Step();
        EXPECT_EQ(s.cameraSwitch.currentCam, shown);
        EXPECT_EQ(s.Active(), std::vector<int>{shown});
        EXPECT_EQ(s.director.Live(), s.cams[static_cast<size_t>(shown)]);
        EXPECT_EQ(Camera::Main()->GetTransform().Position(), glm::vec3(static_cast<float>(shown), 3, 0));
    }
}

TEST(CameraSwitch, AButtonReachesItByName) {
    SwitchScene s(2);
    EXPECT_TRUE(s.cameraSwitch.CallOperation("NextCam"));
    EXPECT_EQ(s.Active(), std::vector<int>{1});
}

TEST(CameraSwitch, WithNoCamerasStartAndNextDoNothing) {
    SwitchScene s(0);
    s.cameraSwitch.NextCam();
    s.cameraSwitch.NextCam();
    s.ctx.Step();
    EXPECT_EQ(s.cameraSwitch.currentCam, 0);
}

TEST(CameraSwitch, ACameraThatIsGoneIsSkippedAndAnOutOfRangeIndexStartsOver) {
    SwitchScene s(3);
    s.ctx.GetScene().Destroy(s.cams[1]->Object());
    s.ctx.Step();
    s.cameraSwitch.NextCam();  // onto the destroyed one: every camera off, nothing to show
    s.ctx.Step();
    // A destroyed camera keeps its place in the list, so the index stops on it and the next press
    // moves on to 2.
    EXPECT_EQ(s.cameraSwitch.currentCam, 1);
    s.cameraSwitch.NextCam();
    EXPECT_TRUE(s.cams[2]->Object().ActiveSelf());
    EXPECT_FALSE(s.cams[0]->Object().ActiveSelf());

    // Past the end of three cameras the index goes to 0 instead of counting on to 18.
    s.cameraSwitch.currentCam = 17;
    s.cameraSwitch.NextCam();
    EXPECT_EQ(s.cameraSwitch.currentCam, 0);
    EXPECT_TRUE(s.cams[0]->Object().ActiveSelf());
}

}  // namespace
}  // namespace bw
