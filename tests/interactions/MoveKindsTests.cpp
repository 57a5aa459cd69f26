/*
 * Holds the movement kinds to shared rules about starting: a second start during a run is ignored,
 * and each completed run hands on once. The climb and the two move-to-point kinds go through the
 * same tests by way of the cJourneys table, where a Journey builds the interaction and names the
 * object it moves. The camera and the follower get their own tests, because they have no list of
 * points. Timings are chosen so that a restarted or doubled run would give a different result from
 * an ignored one.
 */
#include "MoveScene.h"

#include "interactions/ClimbObjectInteraction.h"
#include "interactions/FollowYouInteraction.h"
#include "interactions/MoveCameraInteraction.h"
#include "interactions/MoveToMultiPointInteraction.h"
#include "interactions/MoveToPointInteraction.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace bw {
namespace {

using test::MoveScene;
using test::ProbeInteraction;

// One of the journey kinds on an object "Mover" (an animal 4 from the pet, with a runner animator), going to `points`
// in 1 to 1.5 s a leg, with a sound and start trigger, handing on to a probe.
struct Journey {
    const char* name;
    // Adds the interaction to the given mover and returns it as the base type, which lets the
    // tests press it without knowing its kind.
    std::function<Interaction&(MoveScene&, SceneObject&, std::vector<Ref<SceneObject>>)> make;
    // The object the kind moves.
    std::function<SceneObject&(MoveScene&, SceneObject&)> moved;
};

SceneObject& Itself(MoveScene&, SceneObject& mover) { return mover; }
// A climb is started on the mover but carries the pet, so its position must be read from there.
// The scene must have been built with a pet.
SceneObject& ThePet(MoveScene& place, SceneObject&) { return *place.pet; }

// A template because these fields are set on the concrete kinds and not through Interaction. It
// must therefore run before the kind is returned as its base type.
template <class Kind> Kind& Configure(Kind& kind, std::vector<Ref<SceneObject>> points) {
    kind.MoveToPoints = std::move(points);
    kind.Speed = 1.0f;
    kind.AnimTrigger = "run";
    kind.InteractionAudio = "Click";
    return kind;
}

const Journey cJourneys[] = {
    {"Climb",
     [](MoveScene&, SceneObject& mover, std::vector<Ref<SceneObject>> points) -> Interaction& {
         return Configure(mover.AddComponent<ClimbObjectInteraction>(), std::move(points));
     },
     ThePet},
    {"MoveToPoint",
     [](MoveScene&, SceneObject& mover, std::vector<Ref<SceneObject>> points) -> Interaction& {
         auto& run = Configure(mover.AddComponent<MoveToPointInteraction>(), std::move(points));
         // Keeps the mover and its component alive after arrival, since the test reads the
         // position and starts a second journey.
         run.DestroyOnArrival = false;
         return run;
     },
     Itself},
    {"MoveToMultiPoint",
     [](MoveScene&, SceneObject& mover, std::vector<Ref<SceneObject>> points) -> Interaction& {
         auto& run = Configure(mover.AddComponent<MoveToMultiPointInteraction>(), std::move(points));
         run.DestroyOnArrival = false;
         return run;
     },
     Itself},
};

struct JourneySpot {
    JourneySpot(MoveScene& place, const Journey& journey, std::vector<glm::vec3> goals) {
        mover = &place.AddAnimal("Mover", MoveScene::PetStart + glm::vec3(4.0f, -0.2f, 0.0f));
        animator = &mover->AddComponent<Animator>();
        // The animator is in place before the interaction is added, so the kind can find it
        // whenever it looks.
        animator->Controller = "animators/outdoor/Runner";
        kind = &journey.make(place, *mover, place.AddPoints("Goal", goals));
        // Asks the table which object to watch: the pet for a climb, otherwise the mover itself.
        moved = &journey.moved(place, *mover);
        probe = &place.place.Create("After").AddComponent<ProbeInteraction>();
        kind->FollowOnInteraction = probe;
    }
    SceneObject* mover = nullptr;
    SceneObject* moved = nullptr;
    Animator* animator = nullptr;
    Interaction* kind = nullptr;
    ProbeInteraction* probe = nullptr;
};

class JourneyKind : public ::testing::TestWithParam<Journey> {};

// An empty list must be caught before the first side effect. No timer, trigger, sound or follow-on
// may result, and the object must still be where it was after five seconds.
TEST_P(JourneyKind, WithoutPointsAStartDoesNothingAtAll) {
    MoveScene place;
    JourneySpot s(place, GetParam(), {});
    place.Step();
    const glm::vec3 start = s.moved->GetTransform().Position();

    s.kind->HandleInteraction();
    EXPECT_FALSE(s.kind->IsInvoking());
    EXPECT_EQ(s.animator->TriggerCount("run"), 0);
    // The mover has no AudioSource of its own, so finding none shows that the press did not get as
    // far as playing the sound.
    EXPECT_EQ(s.mover->GetComponent<AudioSource>(), nullptr);
    place.Simulate(5.0f);
    EXPECT_EQ(s.probe->Runs, 0);
    EXPECT_NEAR(glm::distance(s.moved->GetTransform().Position(), start), 0.0f, 0.01f);
}

// Presses at 0 s and 0.5 s and checks at 1.7 s. One leg takes 1 to 1.5 s, so the first journey is
// over by then even at its slowest.
TEST_P(JourneyKind, ASecondStartOnTheWayIsIgnoredAndTheJourneyEndsOnceAtItsGoal) {
    MoveScene place;
    JourneySpot s(place, GetParam(), {glm::vec3(4.0f, 0.3f, 8.0f)});
    place.Step();

    s.kind->HandleInteraction();
    place.Simulate(0.5f);
    s.kind->HandleInteraction();
    EXPECT_TRUE(place.Logs().Contains(LogLevel::Info, "already"));
    place.Simulate(1.2f);
    EXPECT_EQ(s.probe->Runs, 1);
    const glm::vec3 at = s.moved->GetTransform().Position();
    // Height is left out of the comparison; x and z alone decide whether the goal was reached.
    EXPECT_NEAR(at.x, 4.0f, 0.05f);
    EXPECT_NEAR(at.z, 8.0f, 0.05f);
    // Leaves time for a wrongly accepted second start to finish and raise the count to 2.
    place.Simulate(2.0f);
    EXPECT_EQ(s.probe->Runs, 1);

    // Once there, a start is a new journey.
    s.kind->HandleInteraction();
    place.Simulate(1.6f);
    EXPECT_EQ(s.probe->Runs, 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, JourneyKind, ::testing::ValuesIn(cJourneys),
                         [](const auto& param) { return std::string(param.param.name); });

// The first press at 0 s sets the return for 3 s, and the press at 2 s must not move it to 5 s.
// The camera is therefore back at 3.1 s, and at 6.1 s, after a second timer would have ended, the
// probe still stands at one run.
TEST(MoveCameraTwice, ASecondPressWhileShowingKeepsTheFirstReturnTimeAndHandsOnOnce) {
    MoveScene place;
    MoveCameraInteraction& show = place.place.Create("Telescope").AddComponent<MoveCameraInteraction>();
    SceneObject& view = place.place.Create("ViewPoint");
    show.AutoCamPoint = view;
    show.ResetTime = 3.0f;
    ProbeInteraction& probe = place.place.Create("After").AddComponent<ProbeInteraction>();
    show.FollowOnInteraction = probe;
    place.Step();

    show.HandleInteraction();
    place.Simulate(2.0f);
    show.HandleInteraction();
    EXPECT_TRUE(show.Showing());
    place.Simulate(1.1f);
    EXPECT_EQ(place.camera->Target.Get(), place.pet);
    place.Simulate(3.0f);
    EXPECT_EQ(probe.Runs, 1);
    EXPECT_EQ(place.camera->Target.Get(), place.pet);
}

// The sheep covers 2 units in the 1 s of the test, from 20 behind the pet to 18 behind. If the
// second start added another follower at 0.5 s, it would cover 1 and then 2 units and end 17
// behind.
TEST(FollowTwice, ASecondStartWhileFollowingKeepsOneFollowerAtItsOwnSpeed) {
    MoveScene place;
    // Starts far enough away that the sheep is still walking at full speed when it is measured.
    SceneObject& sheep = place.AddAnimal("Sheep", MoveScene::PetStart + glm::vec3(0.0f, -0.2f, -20.0f));
    FollowYouInteraction& follow = sheep.AddComponent<FollowYouInteraction>();
    follow.MessageText = "Baa!";
    follow.MoveSpeed = 2.0f;
    place.Step();

    follow.HandleInteraction();
    place.Simulate(0.5f);
    follow.HandleInteraction();
    place.Simulate(0.5f);
    EXPECT_TRUE(follow.following);
    EXPECT_NEAR(sheep.GetTransform().Position().z, MoveScene::PetStart.z - 18.0f, 0.05f);
    EXPECT_EQ(place.talk->GetText(), "Baa!");
}

}  // namespace
}  // namespace bw
