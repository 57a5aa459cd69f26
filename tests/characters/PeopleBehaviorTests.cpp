// What each person does: the activity drawn at every enabling, and the reaction when disturbed.

#include "PeopleScene.h"

#include "characters/BoyBehavior.h"
#include "characters/BoyClassroomBehavior.h"
#include "characters/DogWalkBehavior.h"
#include "characters/EmotionHandler.h"
#include "characters/GardenerBehavior.h"
#include "characters/GirlBehavior.h"
#include "characters/MomBehavior.h"
#include "characters/MoveToPointBehavior.h"
#include "characters/RemoveItemBehavior.h"
#include "characters/SkateGirlBehavior.h"
#include "interactions/MoveToPointInteraction.h"
#include "interactions/SplineAnimator.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace bw::test {

namespace {

// The boy with all his props: a tank driving a track, a remote, a book and a chair.
struct Boy {
    BoyBehavior* behaviour = nullptr;
    SceneObject* tank = nullptr;
    SceneObject* remote = nullptr;
    SceneObject* book = nullptr;
    SceneObject* chair = nullptr;
};

// Builds the boy with each prop his two activities use. The remote and the book are children of
// the person, while the tank and the chair stand free in the scene. The component is added before
// its props are assigned, so a draw made before the assignments would have to cope with unset
// props. ChairPosition and ChainAngles differ from where the chair starts, (-3, 0, 0) unturned, so
// a test can tell that the behaviour placed it.
Boy AddBoy(PeopleScene& scene) {
    Boy boy;
    SceneObject& person = scene.AddPerson("Boy", glm::vec3(0.0f)).Object();
    boy.behaviour = &person.AddComponent<BoyBehavior>();
    boy.tank = &scene.AddPoint("Tank", glm::vec3(2.0f, 0.0f, 0.0f));
    scene.AddPath(*boy.tank, glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(2.0f, 0.0f, 6.0f), 0.1f);
    boy.remote = &scene.AddPoint("Remote", glm::vec3(0.2f, 1.0f, 0.2f), &person);
    boy.book = &scene.AddPoint("Book", glm::vec3(0.0f, 1.0f, 0.3f), &person);
    boy.chair = &scene.AddPoint("Chair", glm::vec3(-3.0f, 0.0f, 0.0f));
    boy.behaviour->RemoteControl = *boy.remote;
    boy.behaviour->Tank = *boy.tank;
    boy.behaviour->Book = *boy.book;
    boy.behaviour->Chair = *boy.chair;
    boy.behaviour->ChairPosition = glm::vec3(0.5f, 0.0f, -0.6f);
    boy.behaviour->ChainAngles = glm::vec3(0.0f, 45.0f, 0.0f);
    return boy;
}

// Needs a tank that already has its path, because the SplineAnimator is dereferenced without a
// check. AddBoy provides it.
bool TankDriving(const Boy& boy) { return boy.tank->GetComponent<SplineAnimator>()->Enabled(); }

// One call gives one enabling. The components survive it, so trigger counts keep adding up from
// call to call.
void Reenable(SceneObject& person) {
    person.SetActive(false);
    person.SetActive(true);
}

// The activity is drawn at random, so each pass reads which one came up and checks the props
// against it. Enough passes are made for both activities to occur and for their shares to be
// judged.
TEST(PeopleActivities, EveryEnablingDrawsTheBoysActivityAndSetsUpItsProps) {
    PeopleScene scene;
    Boy boy = AddBoy(scene);
    SceneObject& person = boy.behaviour->Object();
    Animator& animator = PeopleScene::AnimatorOf(person);
    int tank = 0;
    constexpr int cEnablings = 200;
    for (int i = 0; i < cEnablings; ++i) {
        Reenable(person);
        const bool driving = boy.behaviour->currentActivity == BoyBehavior::BoyActivity::RemoteControlTank;
        tank += driving ? 1 : 0;
        EXPECT_EQ(boy.tank->ActiveSelf(), driving);
        // The track is checked only while driving. In the reading activity the tank itself is
        // inactive, so the state of its animator is left open.
        if (driving) {
            EXPECT_TRUE(TankDriving(boy));
        }
        EXPECT_EQ(boy.remote->ActiveSelf(), driving);
        EXPECT_EQ(boy.book->ActiveSelf(), !driving);
        // The chair belongs to reading only, so nothing is claimed about it while the tank drives.
        // It has no parent, so its local position is also its place in the scene.
        if (!driving) {
            EXPECT_EQ(boy.chair->GetTransform().LocalPosition(), glm::vec3(0.5f, 0.0f, -0.6f));
            EXPECT_NEAR(boy.chair->GetTransform().EulerAngles().y, 45.0f, 0.01f);
        }
    }
    // With 200 enablings the bounds are 70 and 130, both excluded, so 71 to 129 tank draws pass.
    // For an even draw the mean is 100 and the standard deviation about 7, which puts the limits
    // more than four deviations away. Lowering cEnablings makes chance failures more likely.
    EXPECT_GT(tank, cEnablings * 35 / 100);
    EXPECT_LT(tank, cEnablings * 65 / 100);
    // Each enabling sets one of the two triggers. The loop accounts for 200, and the extra one
    // comes from the enabling when the component was added to the active person.
    EXPECT_EQ(animator.TriggerCount("read_trigger") + animator.TriggerCount("rc_trigger"), cEnablings + 1);
}

// The two people share one loop but draw independently. The girl is judged by her guitar alone,
// while the mum also has a direction: typing turns her to 180 degrees, and phoning leaves her as
// she stood.
TEST(PeopleActivities, TheGirlAndTheMumDrawEitherActivityAndShowOnlyItsProp) {
    PeopleScene scene;
    SceneObject& girl = scene.AddPerson("Girl", glm::vec3(0.0f)).Object();
    auto& girlBehaviour = girl.AddComponent<GirlBehavior>();
    girlBehaviour.Guitar = scene.AddPoint("Guitar", glm::vec3(0.0f, 1.0f, 0.3f), &girl);
    SceneObject& mum = scene.AddPerson("Mum", glm::vec3(4.0f, 0.0f, 0.0f)).Object();
    mum.GetTransform().SetEulerAngles(glm::vec3(0.0f, 20.0f, 0.0f));
    auto& mumBehaviour = mum.AddComponent<MomBehavior>();
    mumBehaviour.MobilePhone = scene.AddPoint("Phone", glm::vec3(0.2f, 1.5f, 0.2f), &mum);
    int guitar = 0;
    int phone = 0;
    constexpr int cEnablings = 200;
    for (int i = 0; i < cEnablings; ++i) {
        // Typing leaves her at 180 degrees, so the yaw is put back before each enabling. Without
        // this, a phone call drawn after typing would start from 180 and miss the expected 20.
        mum.GetTransform().SetEulerAngles(glm::vec3(0.0f, 20.0f, 0.0f));
        Reenable(girl);
        Reenable(mum);
        const bool playing = girlBehaviour.currentActivity == GirlBehavior::GirlActivitiy::Guitar;
        const bool onPhone = mumBehaviour.currentActivity == MomBehavior::MomActivity::MobilePhone;
        guitar += playing ? 1 : 0;
        phone += onPhone ? 1 : 0;
        EXPECT_EQ(girlBehaviour.Guitar->ActiveSelf(), playing);
        EXPECT_EQ(mumBehaviour.MobilePhone->ActiveSelf(), onPhone);
        // Euler angles can come back negative, so the yaw is shifted and wrapped first: -180
        // becomes 180, and 20 becomes 380 and then 20 again.
        EXPECT_NEAR(std::fmod(mum.GetTransform().EulerAngles().y + 360.0f, 360.0f), onPhone ? 20.0f : 180.0f, 0.01f);
    }
    EXPECT_GT(guitar, cEnablings * 35 / 100);
    EXPECT_LT(guitar, cEnablings * 65 / 100);
    EXPECT_GT(phone, cEnablings * 35 / 100);
    EXPECT_LT(phone, cEnablings * 65 / 100);
    Animator& girlAnimator = PeopleScene::AnimatorOf(girl);
    Animator& mumAnimator = PeopleScene::AnimatorOf(mum);
    EXPECT_EQ(girlAnimator.TriggerCount("dance_trigger") + girlAnimator.TriggerCount("guitar_trigger"), cEnablings + 1);
    EXPECT_EQ(mumAnimator.TriggerCount("phone_trigger") + mumAnimator.TriggerCount("typing_trigger"), cEnablings + 1);
}

// One row per person and activity: what is left of the activity once the person has reacted.
struct ReactionCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Runs before the first frame, when the level and the person exist, and adds the behaviour
    // with its props.
    std::function<void(PeopleScene&, SceneObject& person)> setUp;
    // Runs one frame after Emote(). Checks of later effects advance the scene themselves.
    std::function<void(PeopleScene&, SceneObject& person)> check;
};

class PeopleReaction : public ::testing::TestWithParam<ReactionCase> {};

// The order matters: the level with its pet and marker comes first, then the person, then the
// behaviour from the row, and only then a frame, so that the reaction interrupts an activity
// already under way. The marker starts inactive, so finding it active shows that the reaction
// switched it on.
TEST_P(PeopleReaction, InterruptsTheActivityAsThePersonsKindSays) {
    const ReactionCase& c = GetParam();
    PeopleScene scene;
    scene.AddLevel(glm::vec3(0.0f, 0.5f, 6.0f));
    // The height of 0.8 lets the rows tell a person who keeps their height from one who is put on
    // the floor at y = 0.
    EmotionHandler& handler = scene.AddPerson("Person", glm::vec3(0.0f, 0.8f, 0.0f));
    c.setUp(scene, handler.Object());
    scene.Step();
    handler.Emote();
    scene.Step();
    EXPECT_TRUE(scene.Exclamation().ActiveSelf());
    c.check(scene, handler.Object());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PeopleReaction,
    ::testing::Values(
        ReactionCase{"BoyWithTheTank",
                     [](PeopleScene& s, SceneObject& p) {
                         auto& b = p.AddComponent<BoyBehavior>();
                         b.Tank = s.AddPoint("Tank", glm::vec3(2.0f, 0.0f, 0.0f));
                         s.AddPath(*b.Tank, glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(2.0f, 0.0f, 6.0f), 0.1f);
                         b.RemoteControl = s.AddPoint("Remote", glm::vec3(0.0f, 1.0f, 0.0f), &p);
                         b.Book = s.AddPoint("Book", glm::vec3(0.0f, 1.0f, 0.0f), &p);
                         // The activity can't be chosen from outside, so it is redrawn until the
                         // wanted one comes up. The do-while makes at least one draw after the
                         // props are assigned, so they are set up even if an earlier draw had
                         // already picked this activity.
                         do {
                             b.OnEnable();
                         } while (b.currentActivity != BoyBehavior::BoyActivity::RemoteControlTank);
                     },
                     [](PeopleScene& s, SceneObject&) {
                         EXPECT_FALSE(s.context.Find("Remote").ActiveSelf());
                         SceneObject& tank = s.context.Find("Tank");
                         // Unlike the remote, the tank stays visible and only its driving ends.
                         // Switching the whole object off would also stop it, but fail here.
                         EXPECT_TRUE(tank.ActiveSelf()) << "the tank stays where it stopped";
                         EXPECT_FALSE(tank.GetComponent<SplineAnimator>()->Enabled());
                     }},
        ReactionCase{"BoyReading",
                     [](PeopleScene& s, SceneObject& p) {
                         // Only the book is assigned. The loop may pass through the tank activity
                         // on its way to reading, so the behaviour has to manage with Tank,
                         // RemoteControl and Chair unset.
                         auto& b = p.AddComponent<BoyBehavior>();
                         b.Book = s.AddPoint("Book", glm::vec3(0.0f, 1.0f, 0.0f), &p);
                         do {
                             b.OnEnable();
                         } while (b.currentActivity != BoyBehavior::BoyActivity::ReadingBook);
                     },
                     [](PeopleScene& s, SceneObject&) { EXPECT_FALSE(s.context.Find("Book").ActiveSelf()); }},
        ReactionCase{"GirlWithTheGuitar",
                     [](PeopleScene& s, SceneObject& p) {
                         auto& g = p.AddComponent<GirlBehavior>();
                         g.Guitar = s.AddPoint("Guitar", glm::vec3(0.0f, 1.0f, 0.0f), &p);
                         do {
                             g.OnEnable();
                         } while (g.currentActivity != GirlBehavior::GirlActivitiy::Guitar);
                     },
                     [](PeopleScene& s, SceneObject&) { EXPECT_FALSE(s.context.Find("Guitar").ActiveSelf()); }},
        ReactionCase{"MumOnThePhone",
                     [](PeopleScene& s, SceneObject& p) {
                         auto& m = p.AddComponent<MomBehavior>();
                         m.MobilePhone = s.AddPoint("Phone", glm::vec3(0.0f, 1.0f, 0.0f), &p);
                         do {
                             m.OnEnable();
                         } while (m.currentActivity != MomBehavior::MomActivity::MobilePhone);
                     },
                     [](PeopleScene& s, SceneObject&) { EXPECT_FALSE(s.context.Find("Phone").ActiveSelf()); }},
        ReactionCase{"GardenerResumesChoppingAfter20s",
                     [](PeopleScene&, SceneObject& p) {
                         // Set before the behaviour is added, so that this is the direction he
                         // works in and the one he must return to. The check reads it as 300,
                         // which is -60 + 360.
                         p.GetTransform().SetEulerAngles(glm::vec3(0.0f, -60.0f, 0.0f));
                         p.AddComponent<GardenerBehavior>();
                     },
                     [](PeopleScene& s, SceneObject& p) {
                         Animator& a = PeopleScene::AnimatorOf(p);
                         // Moves him away from his place on purpose. If he stayed there, the
                         // position check after resuming would pass even if nothing had put him
                         // back.
                         p.GetTransform().SetLocalPosition(glm::vec3(3.0f, 0.0f, 3.0f));
                         // The two waits bracket the 20 seconds: with the frame after Emote()
                         // about 19.92 s have passed at the first check and 20.12 s at the second.
                         // The count runs from the start of the test, so zero here also means that
                         // his ordinary start does not use this trigger.
                         s.Simulate(19.9f);
                         EXPECT_EQ(a.TriggerCount("cutwood_trigger"), 0);
                         s.Simulate(0.2f);
                         EXPECT_EQ(a.TriggerCount("cutwood_trigger"), 1);
                         EXPECT_EQ(p.GetTransform().LocalPosition(), glm::vec3(0.0f, 0.8f, 0.0f));
                         EXPECT_NEAR(p.GetTransform().EulerAngles().y, 300.0f, 0.01f) << "turned back from the pet";
                     }},
        ReactionCase{"SkaterStopsAndStandsUpAfter3s",
                     [](PeopleScene& s, SceneObject& p) {
                         s.AddPath(p, glm::vec3(0.0f, 0.8f, 0.0f), glm::vec3(-8.0f, 0.8f, 0.0f), 0.05f);
                         p.AddComponent<SkateGirlBehavior>();
                     },
                     [](PeopleScene& s, SceneObject& p) {
                         EXPECT_FALSE(p.GetComponent<SplineAnimator>()->Enabled());
                         // Taken after the stop and compared exactly at the end, so even a small
                         // drift along the path during the three seconds fails.
                         const glm::vec3 stopped = p.GetTransform().Position();
                         // Brackets the 3 seconds in the same way, at about 2.92 s and 3.12 s
                         // after the reaction.
                         s.Simulate(2.9f);
                         EXPECT_EQ(PeopleScene::AnimatorOf(p).TriggerCount("trigger_stand"), 0);
                         s.Simulate(0.2f);
                         EXPECT_EQ(PeopleScene::AnimatorOf(p).TriggerCount("trigger_stand"), 1);
                         EXPECT_EQ(p.GetTransform().Position(), stopped);
                     }},
        ReactionCase{
            "PupilDropsToTheFloor", [](PeopleScene&, SceneObject& p) { p.AddComponent<BoyClassroomBehavior>(); },
            [](PeopleScene&, SceneObject& p) { EXPECT_EQ(p.GetTransform().Position(), glm::vec3(0.0f, 0.0f, 0.0f)); }},
        ReactionCase{"ItemPutAway",
                     [](PeopleScene& s, SceneObject& p) {
                         p.AddComponent<RemoveItemBehavior>().ItemToRemove = s.AddPoint("Cup", glm::vec3(0.0f), &p);
                     },
                     [](PeopleScene& s, SceneObject&) { EXPECT_FALSE(s.context.Find("Cup").ActiveSelf()); }},
        ReactionCase{"RunnerRunsToOneOfItsPointsAcrossTheGround",
                     [](PeopleScene& s, SceneObject& p) {
                         auto& r = p.AddComponent<MoveToPointBehavior>();
                         // Both points lie at the same place, so the goal is known whichever is
                         // drawn. Their height of 3 differs from the runner's 0.8 to show that
                         // only the horizontal part of the goal counts.
                         r.MoveToPoints = {s.AddPoint("Far", glm::vec3(-10.0f, 3.0f, 0.0f)),
                                           s.AddPoint("Near", glm::vec3(-10.0f, 3.0f, 0.0f))};
                         r.Speed = 2.0f;
                         // The runner has to outlive his arrival, because the check reads his
                         // position afterwards.
                         r.DestroyOnArrival = false;
                     },
                     [](PeopleScene& s, SceneObject& p) {
                         // The direction must be level. Pointing straight at the raised goal, 10
                         // away and 2.2 up, would give about -0.977 and fail.
                         EXPECT_LT(p.GetTransform().Forward().x, -0.99f) << "facing the goal";
                         s.Simulate(1.9f);
                         EXPECT_GT(p.GetTransform().Position().x, -10.0f);
                         // Ten units at speed 2 would take 5 s, so being there after about 3.1 s
                         // shows that the length of the run is capped.
                         s.Simulate(1.2f);  // at most 3 s
                         EXPECT_NEAR(p.GetTransform().Position().x, -10.0f, 1e-3f);
                         EXPECT_NEAR(p.GetTransform().Position().y, 0.8f, 1e-3f) << "keeps its own height";
                     }},
        ReactionCase{"RunnerWithNowhereToGoStays",
                     [](PeopleScene&, SceneObject& p) { p.AddComponent<MoveToPointBehavior>(); },
                     [](PeopleScene& s, SceneObject& p) {
                         // With no points the reaction still runs, but it must neither move him
                         // nor fail. The log line is the only sign that a goal was wanted.
                         s.Simulate(1.0f);
                         EXPECT_EQ(p.GetTransform().Position(), glm::vec3(0.0f, 0.8f, 0.0f));
                         EXPECT_TRUE(s.context.Logs().Contains("has nowhere to run to"));
                     }}),
    [](const auto& param) { return std::string(param.param.name); });

// Follows one reaction through three objects: the walker, his lead and the dog. The dog is not a
// child of the walker, so it can run off while he stands still.
TEST(DogWalkBehavior, TheWalkerStopsLetsGoAndTheDogRunsToOneOfItsPoints) {
    PeopleScene scene;
    scene.AddLevel();
    EmotionHandler& walker = scene.AddPerson("DogWalker", glm::vec3(0.0f));
    // Set by hand, so that "Untagged" after the reaction is a change the behaviour made and not
    // the starting state.
    walker.Object().SetTag("HitWithPawObject");
    SplineAnimator& walk = scene.AddPath(walker.Object(), glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 20.0f), 0.02f);
    SceneObject& lead = scene.AddPoint("Lead", glm::vec3(0.3f, 0.8f, 0.5f), &walker.Object());
    SceneObject& dog = scene.AddPoint("Dog", glm::vec3(0.6f, 0.0f, 1.0f));
    scene.Create("DogModel", &dog).AddComponent<Animator>();
    auto& run = dog.AddComponent<MoveToPointInteraction>();
    // The points mirror each other in x and share z = 8, so the check on the absolute x accepts
    // either draw without knowing which was taken.
    run.MoveToPoints = {scene.AddPoint("Kennel", glm::vec3(8.0f, 0.0f, 8.0f)),
                        scene.AddPoint("Pond", glm::vec3(-8.0f, 0.0f, 8.0f))};
    run.Speed = 1.0f;
    run.DestroyOnArrival = false;
    auto& behaviour = walker.Object().AddComponent<DogWalkBehavior>();
    behaviour.DogLead = lead;
    behaviour.WalkSpline = walk;
    behaviour.Dog = dog;
    // Lets the walk get going first. If it never started, the later check that it stopped would
    // prove nothing, so the test ends here in that case.
    scene.Simulate(0.5f);
    ASSERT_TRUE(walk.Enabled());

    walker.Emote();
    scene.Step();
    EXPECT_FALSE(walk.Enabled());
    EXPECT_FALSE(lead.ActiveSelf());
    EXPECT_EQ(walker.Object().Tag(), "Untagged");
    EXPECT_EQ(PeopleScene::AnimatorOf(dog).TriggerCount("trigger_runaway"), 1);
    EXPECT_TRUE(run.Moving());
    // Either point is more than 10 units from where the dog was placed, so the run is not timed by
    // one unit a second. It has to be over about 1.6 s after the reaction.
    scene.Simulate(1.6f);
    const glm::vec3 at = dog.GetTransform().Position();
    EXPECT_NEAR(std::abs(at.x), 8.0f, 1e-3f);
    EXPECT_NEAR(at.z, 8.0f, 1e-3f);
}

}  // namespace

}  // namespace bw::test
