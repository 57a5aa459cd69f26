/*
 * Tests the two interactions that move an animal to goal points: one goes to a single goal picked
 * from a list, the other visits the whole list in order. A test builds a MoveScene, sets the
 * component's fields, steps one frame, calls HandleInteraction and then simulates past the
 * expected arrival. Where arrival itself matters, a probe set as FollowOnInteraction counts how
 * often the run handed on. Refs watch the objects that a run may destroy.
 */
#include "MoveScene.h"

#include "interactions/MoveToMultiPointInteraction.h"
#include "interactions/MoveToPointInteraction.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace bw {
namespace {

using test::MoveScene;
using test::ProbeInteraction;

// An animal on the ground at the origin's side, 0.3 up, with a runner animator on a child "Model".
MoveToPointInteraction& AddRunner(MoveScene& place, const std::vector<glm::vec3>& goals,
                                  Animator** animator = nullptr) {
    SceneObject& animal = place.AddAnimal("Chicken", glm::vec3(-4.0f, 0.3f, 0.0f));
    Animator& a = place.place.Create("Model", &animal).AddComponent<Animator>();
    a.Controller = "animators/outdoor/Runner";
    if (animator) *animator = &a;
    MoveToPointInteraction& run = animal.AddComponent<MoveToPointInteraction>();
    run.MoveToPoints = place.AddPoints("Goal", goals);
    // Speed is no rate in units per second: at this value the tests expect 6 and 8 units alike to
    // be covered within about 1.6 seconds. The waits in those tests depend on it.
    run.Speed = 1.0f;
    return run;
}

// The goal sits at y 2.0 and the animal starts at 0.3, so the expected height tells which of the
// two was used.
struct HeightCase {
    const char* name;
    bool useMovePointHeight;
    float expectedY;
};

class MoveHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(MoveHeight, TheAnimalEndsAtTheGoalAcrossTheGroundAndAtItsHeightOnlyWhenAsked) {
    MoveScene place;
    MoveToPointInteraction& run = AddRunner(place, {glm::vec3(-4.0f, 2.0f, 8.0f)});
    run.UseMovePointHeight = GetParam().useMovePointHeight;
    // The animal has to outlive its arrival, as its transform is read afterwards through a plain
    // reference.
    run.DestroyOnArrival = false;
    SceneObject& animal = run.Object();
    place.Step();

    run.HandleInteraction();
    place.Step();
    // The goal lies straight along +Z, and 0.9 lets the facing be off by up to about 25 degrees
    // after this one frame.
    EXPECT_GT(animal.GetTransform().Forward().z, 0.9f);
    place.Simulate(1.6f);
    const glm::vec3 at = animal.GetTransform().Position();
    EXPECT_NEAR(at.x, -4.0f, 0.01f);
    EXPECT_NEAR(at.z, 8.0f, 0.01f);
    EXPECT_NEAR(at.y, GetParam().expectedY, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Heights, MoveHeight,
                         ::testing::Values(HeightCase{"GoalHeight", true, 2.0f}, HeightCase{"OwnHeight", false, 0.3f}),
                         [](const auto& param) { return std::string(param.param.name); });

// The two expectations are separate because the object can stay while its interaction component is
// removed, as in the Deactivated row.
struct ArrivalCase {
    const char* name;
    bool destroyOnArrival;
    bool deactivateOnArrival;
    bool objectStays;
    bool componentStays;
};

class MoveArrival : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(MoveArrival, ArrivalPlaysItsTriggerHandsOnAndRemovesWhatItWasToldTo) {
    const ArrivalCase& c = GetParam();
    MoveScene place;
    Animator* animator = nullptr;
    MoveToPointInteraction& run = AddRunner(place, {glm::vec3(-4.0f, 0.0f, 6.0f)}, &animator);
    run.DestroyOnArrival = c.destroyOnArrival;
    run.DeactivateOnArrival = c.deactivateOnArrival;
    run.AnimTrigger = "run";
    run.AnimOnArrival = "idle";
    run.InteractionAudio = "Click";
    run.LoopAudio = true;
    ProbeInteraction& probe = place.place.Create("After").AddComponent<ProbeInteraction>();
    run.FollowOnInteraction = probe;
    Ref<SceneObject> animal(&run.Object());
    // Both are watched through Refs because the destroying row ends with the animal and its child
    // model gone; the raw animator pointer is used only before arrival.
    Ref<Animator> model(animator);
    place.Step();

    run.HandleInteraction();
    EXPECT_EQ(animator->TriggerCount("run"), 1);
    EXPECT_TRUE(run.audioSource && run.audioSource->IsPlaying());
    // The two waits bracket the arrival: nothing has been handed on after 0.9 seconds, and after
    // 1.6 in total the hand-on has run once, even in the row where the animal is destroyed.
    place.Simulate(0.9f);
    EXPECT_EQ(probe.Runs, 0);
    EXPECT_EQ(animator->TriggerCount("idle"), 0);
    place.Simulate(0.7f);
    EXPECT_EQ(probe.Runs, 1);
    EXPECT_EQ(static_cast<bool>(animal), c.objectStays);
    // Skipped for the destroyed animal, since the Refs no longer point to anything. For the others
    // the looping AudioSource has to be gone as well, whether or not the interaction stays.
    if (c.objectStays) {
        EXPECT_EQ(model->TriggerCount("idle"), 1);
        EXPECT_EQ(animal->GetComponent<AudioSource>(), nullptr);
        EXPECT_EQ(animal->GetComponent<MoveToPointInteraction>() != nullptr, c.componentStays);
    }
    EXPECT_EQ(place.Logs().Contains(LogLevel::Info, "DeactivateOnArrival"), c.deactivateOnArrival);
}

INSTANTIATE_TEST_SUITE_P(Endings, MoveArrival,
                         ::testing::Values(ArrivalCase{"Destroyed", true, false, false, false},
                                           ArrivalCase{"Stays", false, false, true, true},
                                           ArrivalCase{"Deactivated", false, true, true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MovePick, EachGoalIsPickedSometimes) {
    MoveScene place;
    std::vector<MoveToPointInteraction*> runs;
    const std::vector<Ref<SceneObject>> goals =
        place.AddPoints("Goal", {glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 10.0f)});
    // Which goal a run takes is left to chance, so many are started. If both goals are equally
    // likely, the chance that 24 runs agree is 2 in 2^24, about 1 in 8 million.
    for (int i = 0; i < 24; ++i) {
        MoveToPointInteraction& run =
            place.AddAnimal("Hen", glm::vec3(0.0f, 0.3f, 0.0f)).AddComponent<MoveToPointInteraction>();
        run.MoveToPoints = goals;
        run.Speed = 0.5f;
        run.DestroyOnArrival = false;
        runs.push_back(&run);
    }
    place.Step();
    for (MoveToPointInteraction* run : runs) run->HandleInteraction();
    place.Simulate(1.0f);
    std::set<int> reached;
    for (MoveToPointInteraction* run : runs) {
        const glm::vec3 at = run->GetTransform().Position();
        // A run that ends at neither goal yields -1, which puts an extra member in the set and
        // fails the comparison; an animal at (10, 0.3, 0) yields 0.
        reached.insert(at.x > 9.9f ? 0 : (at.z > 9.9f ? 1 : -1));
    }
    EXPECT_EQ(reached, (std::set<int>{0, 1}));
}

// A "RunToPoint" trigger 3 ahead of the animal, on its way to a goal 8 ahead.
struct RunToPointCase {
    const char* name;
    bool multiPoint;
    bool destroyOnArrival;
};

class MoveRunToPoint : public ::testing::TestWithParam<RunToPointCase> {};

TEST_P(MoveRunToPoint, ARunToPointTriggerRemovesTheAnimalAtOnceOnlyWhenItIsToBeRemoved) {
    const RunToPointCase& c = GetParam();
    MoveScene place;
    SceneObject& animal = place.AddAnimal("Rabbit", glm::vec3(0.0f, 0.3f, 5.0f));
    const std::vector<Ref<SceneObject>> goals = place.AddPoints("Goal", {glm::vec3(0.0f, 0.0f, 13.0f)});
    // The box is 0.5 deep, so it spans z 7.75 to 8.25. The animal's half size is 0.3, so starting
    // from z 5 it touches the box after about 2.45 units, well short of the goal at 13.
    place.AddTrigger("Burrow", glm::vec3(0.0f, 0.5f, 8.0f), glm::vec3(2.0f, 1.0f, 0.5f),
                     std::string(MoveToPointInteraction::RunToPointTag));
    ProbeInteraction& probe = place.place.Create("After").AddComponent<ProbeInteraction>();
    Interaction* kind = nullptr;
    if (c.multiPoint) {
        auto& run = animal.AddComponent<MoveToMultiPointInteraction>();
        run.MoveToPoints = goals;
        run.Speed = 2.0f;
        run.DestroyOnArrival = c.destroyOnArrival;
        kind = &run;
    } else {
        auto& run = animal.AddComponent<MoveToPointInteraction>();
        run.MoveToPoints = goals;
        run.Speed = 2.0f;
        run.DestroyOnArrival = c.destroyOnArrival;
        kind = &run;
    }
    kind->FollowOnInteraction = probe;
    Ref<SceneObject> alive(&animal);
    place.Step();

    kind->HandleInteraction();
    place.Simulate(1.5f);
    EXPECT_EQ(static_cast<bool>(alive), !c.destroyOnArrival);
    place.Simulate(2.0f);
    // A removed animal never arrives; one that only passes the trigger arrives and hands on.
    EXPECT_EQ(probe.Runs, c.destroyOnArrival ? 0 : 1);
    if (alive) {
        EXPECT_NEAR(alive->GetTransform().Position().z, 13.0f, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MoveRunToPoint,
                         ::testing::Values(RunToPointCase{"OnePointRemoved", false, true},
                                           RunToPointCase{"OnePointPassing", false, false},
                                           RunToPointCase{"PointsRemoved", true, true},
                                           RunToPointCase{"PointsPassing", true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MoveMultiPoint, ThePointsAreVisitedInOrderThenTheOwnAnimatorPlaysTheArrival) {
    MoveScene place;
    SceneObject& animal = place.AddAnimal("Rabbit", glm::vec3(0.0f, 0.3f, 0.0f));
    Animator& own = animal.AddComponent<Animator>();
    own.Controller = "animators/outdoor/Runner";
    auto& run = animal.AddComponent<MoveToMultiPointInteraction>();
    const std::vector<glm::vec3> goals = {glm::vec3(3.0f, 0.0f, 3.0f), glm::vec3(-3.0f, 0.0f, 6.0f),
                                          glm::vec3(0.0f, 0.0f, 9.0f)};
    run.MoveToPoints = place.AddPoints("Hop", goals);
    run.Speed = 0.5f;
    run.AnimTrigger = "run";
    run.AnimOnArrival = "idle";
    run.DestroyOnArrival = true;
    ProbeInteraction& probe = place.place.Create("After").AddComponent<ProbeInteraction>();
    run.FollowOnInteraction = probe;
    place.Step();

    run.HandleInteraction();
    EXPECT_EQ(own.TriggerCount("run"), 1);
    std::vector<size_t> visited;
    // Ends on arrival, or after 180 frames if the run has not handed on, which the Runs check then
    // reports.
    for (int frame = 0; frame < 180 && probe.Runs == 0; ++frame) {
        place.Step();
        const glm::vec3 at = animal.GetTransform().Position();
        for (size_t i = 0; i < goals.size(); ++i) {
            // Height is left out, because the goals lie at y 0 while the animal keeps its own 0.3.
            const bool there = glm::distance(glm::vec2(at.x, at.z), glm::vec2(goals[i].x, goals[i].z)) < 0.01f;
            // Frames spent at the same point are recorded once, while a return to an earlier point
            // is recorded again: 0, 0, 1, 0 would become 0, 1, 0 and fail.
            if (there && (visited.empty() || visited.back() != i)) visited.push_back(i);
        }
        EXPECT_NEAR(at.y, 0.3f, 0.001f);
    }
    EXPECT_EQ(visited, (std::vector<size_t>{0, 1, 2}));
    EXPECT_EQ(probe.Runs, 1);
    EXPECT_EQ(own.TriggerCount("idle"), 1);
    EXPECT_TRUE(place.Logs().Contains(LogLevel::Info, "play idle idle"));
    // Arriving is not removal in this kind.
    place.Step();
    EXPECT_NE(animal.GetComponent<MoveToMultiPointInteraction>(), nullptr);
}

TEST(MoveMultiPoint, AnArrivalTriggerWithoutAnAnimatorOnTheObjectItselfIsSkippedWithALogLine) {
    MoveScene place;
    SceneObject& animal = place.AddAnimal("Rabbit", glm::vec3(0.0f, 0.3f, 0.0f));
    // The only animator sits on the child, where the multi-point kind does not look for its
    // arrival trigger. The move must still finish and hand on, with a warning in the log.
    Animator& child = place.place.Create("Model", &animal).AddComponent<Animator>();
    child.Controller = "animators/outdoor/Runner";
    auto& run = animal.AddComponent<MoveToMultiPointInteraction>();
    run.MoveToPoints = place.AddPoints("Hop", {glm::vec3(2.0f, 0.0f, 0.0f)});
    run.Speed = 0.5f;
    run.AnimOnArrival = "idle";
    ProbeInteraction& probe = place.place.Create("After").AddComponent<ProbeInteraction>();
    run.FollowOnInteraction = probe;
    place.Step();

    run.HandleInteraction();
    place.Simulate(1.0f);
    EXPECT_EQ(probe.Runs, 1);
    EXPECT_EQ(child.TriggerCount("idle"), 0);
    EXPECT_TRUE(place.Logs().Contains(LogLevel::Warning, "no Animator on the object"));
}

}  // namespace
}  // namespace bw
