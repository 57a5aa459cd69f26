/*
 * Sends the pet up to a goal point and checks how long the climb takes, how the pet stands at the
 * end, and which triggers, locks and warnings go with it. ClimbSpot builds the ladder, a platform
 * under the goal and a probe as follow-on; the probe's run count serves as the arrival signal.
 * Speed is a duration in seconds here, stretched by up to half, so a larger value means a slower
 * climb. Tests set the fields, step once, and then press.
 */
#include "MoveScene.h"

#include "interactions/ClimbObjectInteraction.h"
#include "pet/HandleObjectAction.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bw {
namespace {

using test::MoveScene;
using test::ProbeInteraction;

// A climbing spot with one goal 4.5 up over a small platform 6 ahead of the pet, and a follow-on probe.
struct ClimbSpot {
    // The platform's centre lies 2 below the goal and its box is 1 high, so for the default goal
    // at 4.5 the top is at 3.0. The pet is thus released in the air above it and has a short way
    // to settle.
    explicit ClimbSpot(MoveScene& place, const glm::vec3& goal = glm::vec3(0.0f, 4.5f, 6.0f)) {
        SceneObject& platform = place.place.Create("Platform");
        platform.GetTransform().SetPosition(goal - glm::vec3(0.0f, 2.0f, 0.0f));
        platform.AddComponent<BoxCollider>().SetSize(glm::vec3(2.0f, 1.0f, 1.0f));
        SceneObject& spot = place.place.Create("Ladder");
        climb = &spot.AddComponent<ClimbObjectInteraction>();
        climb->MoveToPoints = place.AddPoints("Top", {goal});
        probe = &place.place.Create("After").AddComponent<ProbeInteraction>();
        climb->FollowOnInteraction = probe;
    }
    ClimbObjectInteraction* climb = nullptr;
    ProbeInteraction* probe = nullptr;
};

// Game time from the press to the arrival's follow-on step, stepping at 60 Hz up to `limit` seconds.
double SecondsToArrival(MoveScene& place, const ProbeInteraction& probe, double limit) {
    // Gives up at the limit and then returns about that limit, so a caller that needs a real
    // arrival must also check the probe's runs or an upper bound below the limit. Time advances in
    // whole frames, so the result can be slightly late.
    const double start = place.Now();
    while (probe.Runs == 0 && place.Now() - start < limit) place.Step();
    return place.Now() - start;
}

class ClimbDuration : public ::testing::TestWithParam<uint64_t> {};

TEST_P(ClimbDuration, ASpeedOfTenTakesBetweenTenAndFifteenSecondsAndEndsAtThePoint) {
    MoveScene place;
    ClimbSpot spot(place);
    spot.climb->Speed = 10.0f;
    place.Step();
    // Seeds the shared generator after the set-up step and right before the press, so that the
    // climb's random share is repeatable for each seed.
    Random::Shared().Seed(GetParam());

    spot.climb->HandleInteraction();
    const double seconds = SecondsToArrival(place, *spot.probe, 16.0);
    EXPECT_GE(seconds, 10.0);
    // Two frames of slack cover the arrival being noticed only at a frame's end. A climb that
    // never arrives returns about 16 s and fails here.
    EXPECT_LE(seconds, 15.0 + 2 * place.place.context.FrameSeconds());
    EXPECT_EQ(spot.probe->Runs, 1);
    EXPECT_NEAR(glm::distance(place.pet->GetTransform().Position(), glm::vec3(0.0f, 4.5f, 6.0f)), 0.0f, 0.3f);
    // Released on top of the platform, the pet settles there instead of dropping to the ground.
    place.Simulate(2.0f);
    // The platform's top is at 3.0 and the pet's position rests half a unit above its footing,
    // which gives 3.5.
    EXPECT_NEAR(place.pet->GetTransform().Position().y, 3.5f, 0.15f);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ClimbDuration, ::testing::Values(1u, 7u, 42u, 1234u));

struct FacingCase {
    bool faceArrivalPoint;
    float expectedYaw;
};

class ClimbFacing : public ::testing::TestWithParam<FacingCase> {};

// The goal lies 6 across and 6 ahead, so the heading towards it is 45 degrees. On arrival pitch
// and roll must be zero in both cases, while the yaw stays at 45 with FaceArrivalPoint and returns
// to 0 without it.
TEST_P(ClimbFacing, OnArrivalThePetStandsUprightKeepingItsHeadingOnlyWhenAsked) {
    MoveScene place;
    ClimbSpot spot(place, glm::vec3(6.0f, 4.5f, 6.0f));
    spot.climb->Speed = 1.0f;
    spot.climb->FaceArrivalPoint = GetParam().faceArrivalPoint;
    place.Step();

    spot.climb->HandleInteraction();
    place.Step();
    // On the way the pet looks at its goal, up the slope.
    EXPECT_GT(place.pet->GetTransform().Forward().y, 0.1f);
    // The elapsed time is not needed. The call just runs the scene until arrival, and 2 s is
    // enough for a climb of at most 1.5 s.
    SecondsToArrival(place, *spot.probe, 2.0);
    const glm::vec3 euler = place.pet->GetTransform().EulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 0.01f);
    EXPECT_NEAR(euler.z, 0.0f, 0.01f);
    EXPECT_NEAR(euler.y, GetParam().expectedYaw, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Headings, ClimbFacing, ::testing::Values(FacingCase{true, 45.0f}, FacingCase{false, 0.0f}),
                         [](const auto& param) { return param.param.faceArrivalPoint ? "Kept" : "Reset"; });

class ClimbDestroyAfter : public ::testing::TestWithParam<bool> {};

TEST_P(ClimbDestroyAfter, ARemovedClimbCannotBeClimbedAgain) {
    MoveScene place;
    ClimbSpot spot(place);
    spot.climb->Speed = 1.0f;
    spot.climb->DestroyAfter = GetParam();
    // Taken before the climb, because with DestroyAfter the component is gone afterwards and
    // spot.climb can no longer be used to reach the ladder.
    SceneObject& ladder = spot.climb->Object();
    place.Step();

    spot.climb->HandleInteraction();
    // A Speed of 1 gives at most 1.5 s, so 1.6 s covers the slowest climb.
    place.Simulate(1.6f);
    ASSERT_EQ(spot.probe->Runs, 1);
    EXPECT_EQ(ladder.GetComponent<ClimbObjectInteraction>() == nullptr, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Both, ClimbDestroyAfter, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Removed" : "Kept"; });

TEST(ClimbAnimation, ThePetsAnimatorGetsTheStartAndArrivalTriggers) {
    MoveScene place;
    // The animator is on a child of the pet, not on the ladder, so the climb has to find it below
    // the object it moves.
    SceneObject& model = place.place.Create("Model", place.pet);
    Animator& animator = model.AddComponent<Animator>();
    animator.Controller = "animators/Pet";
    ClimbSpot spot(place);
    spot.climb->Speed = 1.0f;
    spot.climb->AnimTrigger = "trigger_scratch";
    spot.climb->AnimOnArrival = "trigger_idle";
    place.Step();

    spot.climb->HandleInteraction();
    EXPECT_EQ(animator.TriggerCount("trigger_scratch"), 1);
    EXPECT_EQ(animator.TriggerCount("trigger_idle"), 0);
    place.Simulate(1.6f);
    EXPECT_EQ(animator.TriggerCount("trigger_idle"), 1);
}

// The lock lasts for Speed itself, not until arrival: with 4 s it still holds at 3.9 s and is
// released by 4.2 s, whereas the climb may take up to 6 s.
TEST(ClimbLock, TheActionButtonLocksTheControlsForTheClimbsSpeed) {
    MoveScene place;
    ClimbSpot spot(place);
    spot.climb->Speed = 4.0f;
    spot.climb->Object().SetTag(std::string(HandleObjectAction::ClimbObjectTag));
    HandleObjectAction& action = place.pet->AddComponent<HandleObjectAction>();
    place.Step();
    // Sets the current object by hand, so the test does not depend on the pet walking into the
    // ladder's reach.
    action.CurrentActionObject = &spot.climb->Object();

    action.HandleAction();
    place.Simulate(0.5f);
    EXPECT_TRUE(action.hidingAction);
    EXPECT_TRUE(spot.climb->Climbing());
    place.Simulate(3.4f);
    EXPECT_TRUE(action.hidingAction);
    place.Simulate(0.3f);
    EXPECT_FALSE(action.hidingAction);
}

// Two presses without a pet must leave one warning between them and must not run the follow-on,
// since nothing arrives.
TEST(ClimbMissingPet, ASceneWithoutThePetRootSaysSoOnceAndClimbsNothing) {
    MoveScene place(MoveScene::Parts{.pet = false});
    ClimbSpot spot(place);
    spot.climb->Speed = 1.0f;
    place.Step();

    spot.climb->HandleInteraction();
    spot.climb->HandleInteraction();
    place.Simulate(2.0f);
    EXPECT_EQ(spot.probe->Runs, 0);
    EXPECT_EQ(place.Logs().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(place.Logs().Contains(LogLevel::Warning, "\"CharController\""));
}

}  // namespace
}  // namespace bw
