// How a person reacts: the timeline of one reaction, the one-reaction rule, turning to the pet, coming back to the
// start position, and the partners a scene may lack.

#include "PeopleScene.h"

#include "characters/EmotionHandler.h"
#include "characters/EmotionTrigger.h"
#include "characters/MoveToPointBehavior.h"
#include "characters/RemoveItemBehavior.h"
#include "interactions/SplineAnimator.h"
#include "level/Game.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/WorldAnchor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bw::test {

namespace {

// Counts only the starts of exactly this clip; other kinds of audio event for the same clip are
// left out.
size_t Plays(const PeopleScene& scene, std::string_view clip) {
    size_t n = 0;
    for (const AudioEvent& e : scene.audio->Events()) n += e.kind == AudioEventKind::Play && e.clip == clip ? 1 : 0;
    return n;
}

// Heading in degrees from +Z towards +X: a forward of (1, 0, 0) gives 90, (0, 0, 1) gives 0 and
// (-1, 0, 0) gives -90. Height does not enter into it, so pitch has to be checked separately.
float Yaw(const SceneObject& object) {
    const glm::vec3 forward = object.GetTransform().Forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
}

// Walks through one reaction, looking shortly before and after each due time. With a delay of 1 s,
// the camera is held for 4 s until 5, the marker for 5 s until 6, and the wait of 15 s is counted
// from the end of the delay, so the walk begins at 16.
TEST(EmotionHandlerTimeline, SoundAtOnceThenCameraMarkerTurnEmotionAndBehaviourAfterTheDelayThenWalkAndIdle) {
    PeopleScene scene;
    scene.AddLevel(glm::vec3(5.0f, 0.5f, 0.0f));
    FollowCamera& camera = scene.AddCameraRig();
    EmotionHandler& mum = scene.AddPerson("Mum", glm::vec3(0.0f, 0.0f, 0.0f));
    SceneObject& person = mum.Object();
    SceneObject& cameraPoint = scene.AddPoint("MumCamera", glm::vec3(0.0f, 2.0f, -3.0f), &person);
    SceneObject& phone = scene.AddPoint("Phone", glm::vec3(0.3f, 1.2f, 0.0f), &person);
    // A behaviour with a visible effect: the phone vanishing shows that the handler ran the
    // reactions of the components beside it.
    person.AddComponent<RemoveItemBehavior>().ItemToRemove = phone;
    mum.EmotionTriggerName = "angry_trigger";
    mum.EmotionTriggerDelay = 1.0f;
    mum.AfterEmotionTriggerName = "walk_trigger";
    mum.AfterEmotionIdleTriggerName = "idle_trigger";
    mum.AfterEmotionTriggerWaitTime = 15.0f;
    mum.UseSplineWalk = true;
    mum.EmotionCameraPoint = cameraPoint;
    mum.InteractionAudio = "Meow";
    // The path starts where the person stands and leads 4 m along -Z, away from the pet on +X, so
    // the walk cannot be mistaken for the turn.
    SplineAnimator& path = scene.AddPath(person, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -4.0f), 0.5f);
    Animator& animator = PeopleScene::AnimatorOf(person);
    scene.Step();
    EXPECT_FALSE(path.Enabled()) << "the person stands still until the walk";

    mum.Emote();
    EXPECT_EQ(Plays(scene, "Meow"), 1u) << "the sound starts at once";
    EXPECT_EQ(animator.TriggerCount("angry_trigger"), 0);
    // Just short of the 1 s delay, so nothing but the sound may have happened yet.
    scene.Simulate(0.9f);
    EXPECT_FALSE(scene.Exclamation().ActiveSelf());
    EXPECT_TRUE(phone.ActiveSelf());
    EXPECT_NE(camera.Target.Get(), &cameraPoint);

    scene.Simulate(0.2f);  // 1.1 s
    EXPECT_EQ(camera.Target.Get(), &cameraPoint);
    EXPECT_TRUE(scene.Exclamation().ActiveSelf());
    EXPECT_NEAR(Yaw(person), 90.0f, 0.5f) << "turned to the pet on +X";
    EXPECT_EQ(animator.TriggerCount("angry_trigger"), 1);
    EXPECT_FALSE(phone.ActiveSelf()) << "the behaviour's reaction ran";

    scene.Simulate(4.0f);  // 5.1 s: camera back at 5
    EXPECT_EQ(camera.Target.Get(), &scene.context.Find("CharController"));
    EXPECT_TRUE(scene.Exclamation().ActiveSelf());
    scene.Simulate(1.0f);  // 6.1 s: marker hidden at 6
    EXPECT_FALSE(scene.Exclamation().ActiveSelf());

    // 6.1 + 9.8 = 15.9 s, the last look before the walk is due at 16.
    scene.Simulate(9.8f);  // 15.9 s
    EXPECT_EQ(animator.TriggerCount("walk_trigger"), 0);
    EXPECT_FALSE(path.Enabled());
    scene.Simulate(0.2f);  // 16.1 s: after-emotion at 16
    EXPECT_EQ(animator.TriggerCount("walk_trigger"), 1);
    EXPECT_TRUE(path.Enabled());
    EXPECT_EQ(animator.TriggerCount("idle_trigger"), 0);

    scene.Simulate(2.2f);  // the path takes 2 s
    EXPECT_FALSE(path.Enabled());
    EXPECT_EQ(animator.TriggerCount("idle_trigger"), 1) << "idle once, at the end of the path";
    EXPECT_NEAR(person.GetTransform().Position().z, -4.0f, 0.05f);
    EXPECT_EQ(scene.Lines("walk complete"), 1);
    // One more second shows that reaching the end of the path does not trigger idle again on later
    // frames.
    scene.Simulate(1.0f);
    EXPECT_EQ(animator.TriggerCount("idle_trigger"), 1);
}

// Two objects list the same person, and one of them lists him twice, so the rule has to be kept by
// the person and not by whatever calls him.
TEST(EmotionHandlerTimeline, APersonReactsToTheFirstCallOnlyWhateverListsIt) {
    PeopleScene scene;
    scene.AddLevel();
    EmotionHandler& boy = scene.AddPerson("Boy", glm::vec3(0.0f));
    boy.EmotionTriggerName = "angry_trigger";
    boy.InteractionAudio = "Meow";
    SceneObject& vase = scene.Create("Vase");
    SceneObject& lamp = scene.Create("Lamp");
    vase.AddComponent<EmotionTrigger>().CharactersToEmote = {boy.Object()};
    lamp.AddComponent<EmotionTrigger>().CharactersToEmote = {boy.Object(), boy.Object()};
    scene.Step();

    vase.GetComponent<EmotionTrigger>()->Emote();
    // Lets the first reaction run out, marker included, so that the second call is refused because
    // he has already reacted and not because he is still busy.
    scene.Simulate(6.0f);
    lamp.GetComponent<EmotionTrigger>()->Emote();
    scene.Simulate(6.0f);
    // Still set after the reaction is over.
    EXPECT_TRUE(boy.Active);
    EXPECT_EQ(PeopleScene::AnimatorOf(boy.Object()).TriggerCount("angry_trigger"), 1);
    EXPECT_EQ(Plays(scene, "Meow"), 1u) << "a second call does not even play the sound";
    EXPECT_EQ(scene.Lines("EmotionTrigger : StartEmote"), 1);
    // Every call is logged, one from the vase and two from the lamp, but only the first gets as
    // far as starting a reaction.
    EXPECT_EQ(scene.Lines("Emote"), 3);
    EXPECT_FALSE(scene.Exclamation().ActiveSelf()) << "the second call shows no marker";
    // The list is static and shared by all handlers, so a size of one also requires that no entry
    // is left over from another test.
    ASSERT_EQ(EmotionHandler::Reactions().size(), 1u);
    EXPECT_EQ(EmotionHandler::Reactions()[0], "Boy");
}

// Three people react in turn while there is a single marker, so each reaction has to point it at
// its own person again.
TEST(EmotionHandlerMarker, TheSharedMarkerStandsOverTheHeadOfWhoeverReactedLast) {
    PeopleScene scene;
    scene.AddLevel();
    WorldAnchor& marker = scene.Exclamation().AddComponent<WorldAnchor>();
    EmotionHandler& mum = scene.AddPerson("Mum", glm::vec3(0.0f));
    // Both heads bear the same name on purpose: a search through the whole scene could return the
    // wrong person's.
    SceneObject& mumHead = scene.AddPoint("Head", glm::vec3(0.0f, 1.6f, 0.0f), &mum.Object());
    EmotionHandler& gardener = scene.AddPerson("Gardener", glm::vec3(3.0f, 0.0f, 0.0f));
    SceneObject& gardenerHead = scene.AddPoint("Head", glm::vec3(0.0f, 1.7f, 0.0f), &gardener.Object());
    EmotionHandler& statue = scene.AddPerson("Statue", glm::vec3(-3.0f, 0.0f, 0.0f));  // no head of its own
    scene.Step();

    mum.Emote();
    scene.Step();
    EXPECT_EQ(marker.Target.Get(), &mumHead);
    // The mum's marker is still up when the gardener reacts, so the target has to change while the
    // marker is showing.
    scene.Simulate(2.0f);
    gardener.Emote();
    scene.Step();
    EXPECT_EQ(marker.Target.Get(), &gardenerHead) << "not the first Head found in the scene";
    EXPECT_TRUE(scene.Exclamation().ActiveSelf());
    statue.Emote();
    scene.Step();
    // Without a head to stand over, the marker falls back to the person itself.
    EXPECT_EQ(marker.Target.Get(), &statue.Object());
}

TEST(EmotionTrigger, EntriesWithoutAHandlerOrGoneArePassedOver) {
    PeopleScene scene;
    EmotionHandler& girl = scene.AddPerson("Girl", glm::vec3(0.0f));
    SceneObject& statue = scene.Create("Statue");
    SceneObject& gone = scene.Create("Gone");
    SceneObject& ball = scene.Create("Ball");
    // The girl comes last, so her reaction proves that the loop went on past both useless entries.
    ball.AddComponent<EmotionTrigger>().CharactersToEmote = {statue, gone, girl.Object()};
    // Destroyed after it was listed, so the list holds a reference whose object no longer exists.
    scene.GetScene().Destroy(gone);
    scene.Step();
    ball.GetComponent<EmotionTrigger>()->Emote();
    EXPECT_TRUE(girl.Active);
}

struct HeadingCase {
    const char* name;
    // World position of the pet; not used when hasPet is false.
    glm::vec3 pet;
    bool hasPet;
    // In degrees, in the sense of Yaw() above.
    float expectedYaw;
};

class EmotionHeading : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(EmotionHeading, ThePersonTurnsByHeadingOnlyAndKeepsItsTurnWhenThereIsNone) {
    const HeadingCase& c = GetParam();
    PeopleScene scene;
    if (c.hasPet) {
        SceneObject& pet = scene.AddPet(c.pet);
        // Kept kinematic so that gravity cannot move a pet placed in the air before the person
        // turns to it.
        pet.GetComponent<RigidBody>()->SetIsKinematic(true);
    }
    EmotionHandler& dad = scene.AddPerson("Dad", glm::vec3(1.0f, 0.0f, 1.0f));
    // A starting yaw that no computed heading in the table shares, so an unchanged 30 can only
    // mean that the person did not turn.
    dad.GetTransform().SetEulerAngles(glm::vec3(0.0f, 30.0f, 0.0f));
    scene.Step();
    dad.Emote();
    scene.Step();
    const glm::vec3 angles = dad.GetTransform().EulerAngles();
    // With the pet straight above, the horizontal direction has no length, and normalising it
    // would put NaN into the rotation.
    EXPECT_TRUE(std::isfinite(angles.x) && std::isfinite(angles.y) && std::isfinite(angles.z));
    EXPECT_NEAR(Yaw(dad.Object()), c.expectedYaw, 0.5f);
    EXPECT_NEAR(dad.GetTransform().Up().y, 1.0f, 1e-4f) << "upright: no pitch or roll, even with the pet above";
}

// The person stands at (1, 0, 1), and the heading comes from the x and z differences. A pet at
// (-4, 3, 1) gives (-5, 0) and so -90 degrees, and one at (3, 8, 3) gives (2, 2) and so 45. At (1,
// 4, 1) both differences are zero, so the starting 30 stays, as it does with no pet at all.
INSTANTIATE_TEST_SUITE_P(Cases, EmotionHeading,
                         ::testing::Values(HeadingCase{"PetAheadOnZ", glm::vec3(1.0f, 0.5f, 6.0f), true, 0.0f},
                                           HeadingCase{"PetBehindAndAboveOnX", glm::vec3(-4.0f, 3.0f, 1.0f), true,
                                                       -90.0f},
                                           HeadingCase{"PetHighOnADiagonal", glm::vec3(3.0f, 8.0f, 3.0f), true, 45.0f},
                                           HeadingCase{"PetStraightAbove", glm::vec3(1.0f, 4.0f, 1.0f), true, 30.0f},
                                           HeadingCase{"NoPetInTheScene", glm::vec3(0.0f), false, 30.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(EmotionHandlerStartPosition, ReEnablingReturnsThePersonWhereItStoodEvenAtItsParentsOrigin) {
    // The zero start is the delicate one: code that took a zero vector to mean that no start was
    // stored would leave the person where it had walked to.
    for (const glm::vec3 start : {glm::vec3(0.0f), glm::vec3(2.0f, 0.0f, -1.0f)}) {
        PeopleScene scene;
        // Moved off the world origin so that local and world positions differ; the start is kept
        // in the parent's space.
        SceneObject& family = scene.AddPoint("Family", glm::vec3(3.0f, 0.0f, 3.0f));
        EmotionHandler& mum = scene.AddPerson("Mum", start, &family);
        scene.Step();
        mum.GetTransform().SetLocalPosition(glm::vec3(5.0f, 0.0f, 5.0f));  // walked off
        mum.Object().SetActive(false);
        // No step follows, so the return has to happen within the enabling itself and not in a
        // later update.
        mum.Object().SetActive(true);
        EXPECT_EQ(mum.GetTransform().LocalPosition(), start);
        EXPECT_EQ(mum.StartPosition, start);
    }
}

// Coming back restores the place and stops the path, but the record of having reacted survives.
TEST(EmotionHandlerStartPosition, ReEnablingStopsAWalkButAllowsNoSecondReaction) {
    PeopleScene scene;
    EmotionHandler& girl = scene.AddPerson("Girl", glm::vec3(1.0f, 0.0f, 0.0f));
    girl.UseSplineWalk = true;
    girl.AfterEmotionTriggerName = "walk_trigger";
    girl.AfterEmotionTriggerWaitTime = 1.0f;
    // Slow enough that the person is still on the way when it is switched off after 2 s.
    SplineAnimator& path = scene.AddPath(girl.Object(), glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(1.0f, 0.0f, 8.0f), 0.1f);
    scene.Step();
    girl.Emote();
    scene.Simulate(2.0f);
    ASSERT_TRUE(path.Enabled());
    girl.Object().SetActive(false);
    girl.Object().SetActive(true);
    EXPECT_FALSE(path.Enabled());
    EXPECT_EQ(girl.GetTransform().LocalPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
    girl.Emote();
    scene.Simulate(2.0f);
    // The count is still the one from the first walk: 2 s would have been enough for a second to
    // start, as it was before.
    EXPECT_EQ(PeopleScene::AnimatorOf(girl.Object()).TriggerCount("walk_trigger"), 1);
}

// Neither AddLevel nor AddCameraRig is called, yet a camera point and a spline walk are asked for,
// so each missing partner is really looked for and passed over. The hat and the walk trigger show
// that the rest of the reaction still runs.
TEST(EmotionHandlerPartners, AReactionRunsWithoutLevelControllerPetCameraOrPath) {
    PeopleScene scene;
    EmotionHandler& walker = scene.AddPerson("Walker", glm::vec3(0.0f));
    walker.UseSplineWalk = true;  // but no path animator
    walker.EmotionCameraPoint = scene.AddPoint("WalkerCamera", glm::vec3(0.0f, 2.0f, 2.0f));
    walker.AfterEmotionTriggerName = "walk_trigger";
    walker.AfterEmotionTriggerWaitTime = 1.0f;
    SceneObject& hat = scene.AddPoint("Hat", glm::vec3(0.0f, 1.8f, 0.0f), &walker.Object());
    walker.Object().AddComponent<RemoveItemBehavior>().ItemToRemove = hat;
    scene.Step();
    walker.Emote();
    scene.Simulate(2.0f);
    EXPECT_FALSE(hat.ActiveSelf());
    EXPECT_EQ(PeopleScene::AnimatorOf(walker.Object()).TriggerCount("walk_trigger"), 1);
    EXPECT_EQ(scene.Lines("EmotionTrigger : StartEmote"), 1);
    // Takes the person out while still in the scene's care, so the clean-up is exercised on its
    // own and not as part of tearing down the scene.
    scene.GetScene().Destroy(walker.Object());
    scene.Step();  // the handler's clean-up runs without a level controller
}

// The runner disappears at the gate while the camera is still on a point that is its own child.
// The camera must be handed back at that moment, since waiting for the usual 4 s would leave it
// following an object that is gone.
TEST(EmotionHandlerPartners, ARunnerGoneWhileTheCameraWatchesHandsTheCameraBack) {
    PeopleScene scene;
    scene.AddLevel(glm::vec3(0.0f, 0.5f, -6.0f));
    FollowCamera& camera = scene.AddCameraRig();
    EmotionHandler& runner = scene.AddPerson("Runner", glm::vec3(0.0f, 0.0f, 0.0f));
    runner.Object().AddComponent<BoxCollider>().SetSize(glm::vec3(0.5f, 1.8f, 0.5f));
    runner.Object().AddComponent<RigidBody>().SetIsKinematic(true);
    runner.EmotionCameraPoint = scene.AddPoint("RunnerCamera", glm::vec3(0.0f, 2.0f, -3.0f), &runner.Object());
    auto& run = runner.Object().AddComponent<MoveToPointBehavior>();
    run.MoveToPoint = scene.AddPoint("Gate", glm::vec3(0.0f, 0.0f, 4.0f));
    run.Speed = 1.0f;
    // Stands at z 3, before the run's goal at z 4, so the runner meets the trigger on its way.
    SceneObject& gate = scene.AddPoint("GateTrigger", glm::vec3(0.0f, 0.5f, 3.0f));
    gate.SetTag("RunToPoint");
    gate.AddComponent<BoxCollider>().SetIsTrigger(true);
    scene.Step();

    runner.Emote();
    scene.Step();
    EXPECT_EQ(camera.Target.Get(), runner.EmotionCameraPoint.Get());
    scene.Simulate(2.0f);  // reaches the gate in under 1.5 s, well within the camera's 4 s
    EXPECT_EQ(scene.GetScene().Find("Runner", true), nullptr);
    EXPECT_EQ(camera.Target.Get(), &scene.context.Find("CharController"));
    EXPECT_FALSE(scene.Exclamation().ActiveSelf()) << "a person gone takes the marker with it";
    // Carries on past the 4 s at which the camera would have been returned, so a call left behind
    // by the runner would fire here.
    scene.Simulate(3.0f);  // the run's tween and the pending calls end with the runner
}

// A place whose camera keeps a fixed world offset behind the pet would show a person facing the pet from behind: on
// the camera point the offset turns with the person and the camera looks at them, and the place's own framing comes
// back with the pet, also after two people took the camera in turn.
TEST(EmotionHandlerCamera, TheCameraFacesThePersonAndThePlacesFramingComesBackWithThePet) {
    PeopleScene scene;
    scene.AddLevel(glm::vec3(0.0f, 0.5f, -6.0f));
    FollowCamera& camera = scene.AddCameraRig();
    camera.Offset = glm::vec3(0.0f, 1.7f, 2.8f);
    camera.OffsetInTargetSpace = false;
    camera.LookAtTarget = false;
    // Without damping the rig is at its place at once, so its position after 0.5 s can be compared
    // directly.
    camera.PositionDamping = 0.0f;
    EmotionHandler& girl = scene.AddPerson("Girl", glm::vec3(0.0f));
    girl.EmotionCameraPoint = scene.AddPoint("GirlCamera", glm::vec3(0.0f, 1.0f, 0.55f), &girl.Object());
    EmotionHandler& boy = scene.AddPerson("Boy", glm::vec3(2.0f, 0.0f, 0.0f));
    boy.EmotionCameraPoint = scene.AddPoint("BoyCamera", glm::vec3(0.0f, 1.0f, 0.55f), &boy.Object());
    // The stagger makes him take the camera while it is still on the girl, which is the case where
    // the place's framing could get lost.
    boy.EmotionTriggerDelay = 1.0f;
    scene.Step();

    girl.Emote();
    boy.Emote();
    scene.Simulate(0.5f);
    ASSERT_EQ(camera.Target.Get(), girl.EmotionCameraPoint.Get());
    EXPECT_TRUE(camera.OffsetInTargetSpace && camera.LookAtTarget);
    // The girl faces the pet on -Z; the camera stands on that side of her, in front of her face.
    const glm::vec3 rig = camera.GetTransform().Position();
    // Her camera point lies at about z -0.55. With the offset fixed in the world the rig would
    // stand at -0.55 + 2.8 = 2.25, behind her; turned with her, it lands on the negative side.
    EXPECT_LT(rig.z, girl.Object().GetTransform().Position().z - 1.0f) << "in front of her, not behind";
    scene.Simulate(1.0f);  // the boy takes over at 1.4 s
    EXPECT_EQ(camera.Target.Get(), boy.EmotionCameraPoint.Get());
    scene.Simulate(5.0f);  // both hand the camera back
    EXPECT_EQ(camera.Target.Get(), &scene.context.Find("CharController"));
    // The boy found both flags already set for the girl. Had he stored those as the place's own
    // framing, they would still be on now.
    EXPECT_FALSE(camera.OffsetInTargetSpace);
    EXPECT_FALSE(camera.LookAtTarget);
}

}  // namespace

}  // namespace bw::test
