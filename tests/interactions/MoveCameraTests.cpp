/*
 * Points the follow camera at a view point for ResetTime seconds, then back at the pet, and runs
 * the follow-on on the return. The parameterised test walks one timeline through three scenes,
 * with the camera or the view point left out in turn, and reads the camera's Target instead of its
 * position. The separate rig test then checks that the camera really travels. Components are set
 * up before the first Step, and the press comes after it.
 */
#include "MoveScene.h"

#include "interactions/MoveCameraInteraction.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

using test::MoveScene;
using test::ProbeInteraction;

struct CameraCase {
    const char* name;
    bool rig;
    bool point;
};

class MoveCamera : public ::testing::TestWithParam<CameraCase> {};

TEST_P(MoveCamera, TheCameraShowsThePointForResetTimeThenComesBackAndTheFollowOnStarts) {
    const CameraCase& c = GetParam();
    MoveScene place(MoveScene::Parts{.camera = c.rig});
    SceneObject& spot = place.place.Create("Telescope");
    place.place.Create(std::string(Interaction::SparkleName), &spot);
    MoveCameraInteraction& show = spot.AddComponent<MoveCameraInteraction>();
    SceneObject& view = place.place.Create("ViewPoint");
    view.GetTransform().SetPosition(glm::vec3(0.0f, 1.0f, 20.0f));
    // Without a view point the target is expected to stay on the pet, yet the timer and the
    // follow-on must still run.
    if (c.point) show.AutoCamPoint = view;
    show.ResetTime = 3.0f;
    ProbeInteraction& probe = place.place.Create("After").AddComponent<ProbeInteraction>();
    show.FollowOnInteraction = probe;
    place.Step();

    show.HandleInteraction();
    SceneObject* away = c.point ? &view : place.pet;
    if (c.rig) {
        EXPECT_EQ(place.camera->Target.Get(), away);
    }
    // 2.9 s and 3.1 s lie on either side of the ResetTime of 3 s.
    place.Simulate(2.9f);
    if (c.rig) {
        EXPECT_EQ(place.camera->Target.Get(), away);
    }
    EXPECT_EQ(probe.Runs, 0);
    place.Simulate(0.2f);
    if (c.rig) {
        EXPECT_EQ(place.camera->Target.Get(), place.pet);
    }
    EXPECT_EQ(probe.Runs, 1);
    place.Step();
    EXPECT_EQ(spot.FindChild(Interaction::SparkleName), nullptr);
    show.HandleInteraction();
    // Counted after two presses, so a count of 1 means the missing camera is reported once and not
    // per press. Without a view point no camera is needed, hence no warning.
    EXPECT_EQ(place.Logs().Count(LogLevel::Warning), c.point && !c.rig ? 1u : 0u);
    EXPECT_EQ(place.Logs().Contains(LogLevel::Warning, "no follow camera"), c.point && !c.rig);
}

INSTANTIATE_TEST_SUITE_P(Scenes, MoveCamera,
                         ::testing::Values(CameraCase{"WithRig", true, true}, CameraCase{"WithoutRig", false, true},
                                           CameraCase{"WithoutPoint", true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MoveCameraRig, TheFollowCameraMovesOverToThePointAndBack) {
    MoveScene place;
    // Damping would make the camera trail behind its target. At zero it reaches the desired
    // position within the single step that follows the press.
    place.camera->PositionDamping = 0.0f;
    place.camera->RotationDamping = 0.0f;
    MoveCameraInteraction& show = place.place.Create("Telescope").AddComponent<MoveCameraInteraction>();
    SceneObject& view = place.place.Create("ViewPoint");
    view.GetTransform().SetPosition(glm::vec3(0.0f, 1.0f, 20.0f));
    show.AutoCamPoint = view;
    place.Step();

    show.HandleInteraction();
    place.Step();
    EXPECT_NEAR(glm::distance(place.camera->GetTransform().Position(), place.camera->DesiredPosition()), 0.0f, 0.01f);
    EXPECT_GT(place.camera->GetTransform().Position().z, 10.0f);
    // ResetTime keeps its default here, so this wait has to outlast that default.
    place.Simulate(3.1f);
    EXPECT_LT(place.camera->GetTransform().Position().z, 5.0f);
}

}  // namespace
}  // namespace bw
