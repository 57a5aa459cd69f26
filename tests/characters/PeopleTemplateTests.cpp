// The people as the places use them: every template loads, its animator knows every trigger its behaviour and
// its reaction set, and a disturbed person plays the emotion where the camera can see it.

#include "PeopleScene.h"

#include "characters/DadBehavior.h"
#include "characters/EmotionHandler.h"
#include "characters/GolfBall.h"
#include "characters/PeopleBehavior.h"
#include "interactions/MoveToPointInteraction.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Scene.h"
#include "platform/scene/Instantiate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw::test {

namespace {

// One row per template. The animator is expected to know the listed triggers beforehand, so a
// trigger missing from its controller is found even if the random activity never sets it during
// the test.
struct PersonCase {
    const char* templatePath;
    const char* person;
    std::vector<const char*> triggers;  // what the behaviour and the reaction set on the person's animator
    const char* reactionState;          // where the animator is a second after the reaction
    bool facesPet = true;               // false for those who run off at once
};

class PeopleTemplate : public ::testing::TestWithParam<PersonCase> {};

// Loads the template as a place would, lets the person live for a second, then disturbs them and
// looks at the animator, the direction and the log. ASSERT guards each pointer that later lines
// dereference.
TEST_P(PeopleTemplate, LoadsWithItsTriggersAndPlaysTheReactionFacingThePet) {
    const PersonCase& c = GetParam();
    PeopleScene scene;
    // Seen from the origin the pet stands at 45 degrees to the z axis. A person there still facing
    // along z would score about 0.71 below, so the 0.95 limit calls for a real turn.
    scene.AddLevel(glm::vec3(-3.0f, 0.5f, 3.0f));
    Result<SceneObject*> made = TryInstantiate(scene.GetScene(), std::string("people/") + c.templatePath);
    ASSERT_TRUE(made) << made.Error();
    SceneObject* person = made.Value();
    EXPECT_EQ(person->Name(), c.person);
    EmotionHandler* handler = person->GetComponent<EmotionHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_NE(person->GetComponent<PeopleBehavior>(), nullptr);
    EXPECT_TRUE(handler->EmotionCameraPoint);
    Animator* animator = person->GetComponentInChildren<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->GetController(), nullptr);
    for (const char* trigger : c.triggers) EXPECT_TRUE(animator->HasParameter(trigger)) << trigger;
    EXPECT_TRUE(animator->HasParameter(handler->EmotionTriggerName));

    scene.Simulate(1.0f);
    handler->Emote();
    // The emotion's trigger is set only after its delay, so the wait is that delay plus a second
    // for the animator to reach the state.
    scene.Simulate(handler->EmotionTriggerDelay + 1.0f);
    EXPECT_EQ(animator->CurrentStateName(), c.reactionState);
    if (c.facesPet) {
        // The pet root is raised, so the height is dropped before normalizing and only the
        // horizontal direction counts. A dot product above 0.95 allows about 18 degrees of error.
        const glm::vec3 toPet =
            scene.context.Find("CharController").GetTransform().Position() - person->GetTransform().Position();
        EXPECT_GT(glm::dot(glm::normalize(glm::vec3(toPet.x, 0.0f, toPet.z)), person->GetTransform().Forward()), 0.95f);
    }
    // Complements the HasParameter checks: it catches triggers set during the run that the row
    // does not list.
    EXPECT_FALSE(scene.context.Logs().Contains(LogLevel::Warning, "parameter")) << "every trigger is known";
    EXPECT_EQ(scene.context.Logs().Count(LogLevel::Error), 0u);
}

// Rows with an empty list still have their emotion trigger checked. The template path doubles as
// the test's name, so it must be unique and free of slashes.
INSTANTIATE_TEST_SUITE_P(
    People, PeopleTemplate,
    ::testing::Values(
        PersonCase{"Boy", "Boy", {"rc_trigger", "read_trigger", "give_trigger"}, "emote"},
        PersonCase{"Girl", "Girl", {"dance_trigger", "guitar_trigger"}, "emote"},
        PersonCase{"Mum", "Mum", {"phone_trigger", "typing_trigger", "walk_trigger", "idle_trigger"}, "emote"},
        PersonCase{"Dad", "Dad", {"putter_trigger", "cheer_trigger"}, "emote"},
        PersonCase{"Gardener", "Gardener", {"cutwood_trigger", "give_trigger"}, "emote"},
        PersonCase{"DogWalker", "DogWalker", {}, "emote"}, PersonCase{"Runner", "Runner", {}, "emote", false},
        PersonCase{"SkateGirl", "SkateGirl", {"trigger_stand"}, "emote"}, PersonCase{"Pupil", "Pupil", {}, "emote"}),
    [](const auto& param) { return std::string(param.param.templatePath); });

// Two scenes in one world, 20 units apart: first the dad's putt, then the dog walker, who is pawed
// while everything else keeps running.
TEST(PeopleTemplates, TheDadPuttsOnHisOwnGreenAndTheDogRunsOffWhenItsWalkerIsPawed) {
    PeopleScene scene;
    scene.AddLevel(glm::vec3(0.0f, 0.5f, 6.0f));
    SceneObject* green = Instantiate(scene.GetScene(), "people/PuttingGreen");
    ASSERT_NE(green, nullptr);
    SceneObject* dadObject = Instantiate(scene.GetScene(), "people/Dad", glm::vec3(0.05f, 0.0f, -0.45f));
    ASSERT_NE(dadObject, nullptr);
    // The green is a template of its own, so the dad has to be told which one is his before the
    // first frame runs.
    dadObject->GetComponent<DadBehavior>()->RoomObject = *green;
    SceneObject* walk = Instantiate(scene.GetScene(), "people/DogWalker", glm::vec3(0.0f, 0.0f, 20.0f));
    ASSERT_NE(walk, nullptr);
    // Replaces the dog's goals with points near this walker, at (6, 26) and (-6, 26) in x and z.
    walk->GetTransform().FindDescendant("Dog")->Object().GetComponent<MoveToPointInteraction>()->MoveToPoints = {
        scene.AddPoint("Far", glm::vec3(6.0f, 0.0f, 26.0f)), scene.AddPoint("Farther", glm::vec3(-6.0f, 0.0f, 26.0f))};
    Animator& dad = *dadObject->GetComponentInChildren<Animator>();
    scene.Simulate(1.5f);
    EXPECT_EQ(dad.CurrentStateName(), "putt");
    scene.Simulate(3.0f);
    const std::vector<GolfBall*> balls = scene.GetScene().FindComponents<GolfBall>();
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_LT(balls[0]->GetTransform().Position().x, -2.0f) << "the putt reaches the cup's end of the green";
    // Whether the ball drops is left open. What must hold is that both signs agree: one good putt
    // logged if the cup's collider was entered, none otherwise.
    EXPECT_EQ(scene.Lines("HandleGoodPutt"),
              scene.context.Logs().Contains("OnTriggerEnter golf_cup_collider") ? 1u : 0u);

    SceneObject& walker = scene.context.Find("DogWalker");
    EXPECT_EQ(walker.Tag(), "HitWithPawObject");
    // Enters through the interaction instead of calling Emote(), so the way from the paw to the
    // reaction is covered too.
    walker.GetComponent<Interaction>()->HandleInteraction();  // the pet paws him
    scene.Simulate(1.5f);
    EXPECT_EQ(walker.Tag(), "Untagged");
    EXPECT_FALSE(scene.context.Find("DogLead").ActiveSelf());
    SceneObject& dog = scene.context.Find("Dog");
    EXPECT_EQ(dog.GetComponent<Animator>()->CurrentStateName(), "run");
    EXPECT_TRUE(dog.GetComponent<MoveToPointInteraction>()->Moving());
    scene.Simulate(5.0f);
    // The dog is destroyed on arrival, so the reference above must not be used after this wait.
    // The lookup that returns a pointer is used because finding nothing is the expected result.
    EXPECT_EQ(scene.GetScene().Find("Dog", true), nullptr) << "gone at its point";
}

}  // namespace

}  // namespace bw::test
