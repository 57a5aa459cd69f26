// The switching kinds and the ones that reach partners by name (emotion trigger, achievement catalogue).

#include "ObjectEffectScene.h"

#include "interactions/AnimalFriendUnlockInteraction.h"
#include "interactions/ChangeTextInteraction.h"
#include "interactions/DisableScriptInteraction.h"
#include "interactions/EmoteInteraction.h"
#include "interactions/FireExtinguisherInteraction.h"
#include "interactions/ParticleInteraction.h"
#include "interactions/ScaleInteraction.h"
#include "interactions/StartFireInteraction.h"
#include "platform/core/Scene.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Text.h"

#include "services/LeaderboardServices.h"
#include "support/StoreSwap.h"

#include <gtest/gtest.h>

namespace bw::test {

namespace {

// One start state and one wanted state for the effect. The follow-on is expected to run on each
// press whichever way the effect is switched.
struct ParticleCase {
    bool startsActive;
    bool turnOn;
};

class ParticleSwitch : public ::testing::TestWithParam<ParticleCase> {};

// Separates setting a state from toggling it. With TurnOn true a toggle would switch the steam off
// again on the second press, while a set leaves it on both times.
TEST_P(ParticleSwitch, SetsTheEffectToItsStateEachPress) {
    ObjectEffectScene scene;
    SceneObject& steam = scene.Create("Steam");
    steam.SetActive(GetParam().startsActive);
    auto& particle = scene.Create("Kettle").AddComponent<ParticleInteraction>();
    particle.Particles = steam;
    particle.TurnOn = GetParam().turnOn;
    ProbeInteraction& next = scene.AddProbe();
    particle.FollowOnInteraction = next;
    scene.Step();
    // The second press finds the effect already in its wanted state. It must still hand on, so the
    // probe's count follows the press number.
    for (int press = 1; press <= 2; ++press) {
        particle.HandleInteraction();
        EXPECT_EQ(steam.ActiveSelf(), GetParam().turnOn);
        EXPECT_EQ(next.Runs, press);
    }
}

// The last case starts in the wanted state, so even its first press changes nothing visible.
INSTANTIATE_TEST_SUITE_P(States, ParticleSwitch,
                         ::testing::Values(ParticleCase{false, true}, ParticleCase{true, false},
                                           ParticleCase{true, true}));

// Disabling the script would leave the component on the fan. The test therefore checks both that
// the weak reference has emptied and that the fan no longer has such a component.
TEST(DisableScriptInteraction, TheScriptIsDestroyedNotJustDisabled) {
    ObjectEffectScene scene;
    SceneObject& fan = scene.Create("Fan");
    ProbeInteraction& spinner = fan.AddComponent<ProbeInteraction>();
    // Held apart from the plain reference `spinner`, which must not be used once the component is
    // destroyed. This Ref can still be asked whether its target exists.
    Ref<ProbeInteraction> script(&spinner);
    auto& disable = scene.Create("FanSwitch").AddComponent<DisableScriptInteraction>();
    disable.Script = Ref<Component>(&spinner);
    scene.Step();
    disable.HandleInteraction();
    disable.HandleInteraction();  // a second press finds nothing left to remove
    // Removal is checked after a full frame, so the test does not depend on it being complete
    // within the press itself.
    scene.Step();
    EXPECT_FALSE(script);
    EXPECT_EQ(fan.GetComponent<ProbeInteraction>(), nullptr);
}

// Only TextToChange is assigned. Any other text target the kind offers stays at its default, and
// the press must still write the label and run the follow-on.
TEST(ChangeTextInteraction, AnUnsetTextIsSkipped) {
    ObjectEffectScene scene;
    auto& change = scene.Create("Sign").AddComponent<ChangeTextInteraction>();
    Text& label = scene.Create("Label").AddComponent<Text>();
    change.TextToChange = label;
    change.NewText = "Open";
    ProbeInteraction& next = scene.AddProbe();
    change.FollowOnInteraction = next;
    scene.Step();
    change.HandleInteraction();
    EXPECT_EQ(label.GetText(), "Open");
    EXPECT_EQ(next.Runs, 1);
}

// Follows one script through three states: off once the scene has started, on at the press, off
// again when the pet is moved out of the trigger volume. The toy itself is listed in
// EnabledObjects, and its scripts are what gets switched.
TEST(ScaleInteraction, ScriptsRunOnlyFromThePressUntilSomethingLeavesTheVolume) {
    ObjectEffectScene scene;
    SceneObject& toy = scene.Create("Toy");
    ProbeInteraction& script = toy.AddComponent<ProbeInteraction>();
    BoxCollider& box = toy.AddComponent<BoxCollider>();
    auto& volume = scene.Create("ToyVolume").AddComponent<BoxCollider>();
    volume.SetIsTrigger(true);
    // A cube of side 2 centred on the origin reaches from -1 to 1 on each axis. The pet starts
    // inside it, and z = 20 is far outside.
    volume.SetSize(glm::vec3(2.0f));
    auto& scale = volume.Object().AddComponent<ScaleInteraction>();
    scale.ScaleTo = glm::vec3(3.0f);
    // Much longer than the few frames stepped here, so the script's switch-off has to come from
    // the pet leaving and not from the time running out.
    scale.Time = 5.0f;
    // The empty reference checks that an unfilled slot in the list is passed over.
    scale.EnabledObjects = {toy, Ref<SceneObject>()};
    SceneObject& pet = scene.AddPet(glm::vec3(0.0f, 0.0f, 0.0f));
    // Without this the pet would start to fall, and could leave the volume by itself before the
    // press.
    pet.GetComponent<RigidBody>()->SetUseGravity(false);
    scene.Step(3);
    EXPECT_FALSE(script.Enabled());
    EXPECT_TRUE(box.Enabled());  // engine parts are not scripts
    scale.HandleInteraction();
    EXPECT_TRUE(script.Enabled());
    pet.GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 20.0f));
    // Moving the transform is not enough by itself: the physics has to step before the exit from
    // the trigger can be noticed.
    scene.Step(3);
    EXPECT_FALSE(script.Enabled());
}

// Two delays are counted from the same press. The fires are still hidden at 0.9 s and burning by
// 1.9 s; the people have not reacted at 1.9 s and have done so once by 2.1 s.
TEST(StartFireInteraction, PeopleReactTwoSecondsAfterThePress) {
    ObjectEffectScene scene;
    SceneObject& bin = scene.Create("Bin");
    scene.AddHidden("Fire1", bin);
    scene.AddHidden("Fire2", bin);
    auto& people = bin.AddComponent<EmotionTriggerDouble>();
    SceneObject& glass = scene.AddBox("Glass", glm::vec3(0.0f, 2.0f, 0.0f));
    // The glass needs a child of this name, since its absence is logged as an error.
    scene.Create("SmokeParticle", &glass);
    auto& fire = bin.AddComponent<StartFireInteraction>();
    fire.ChemicalGlass = glass;
    scene.Step();
    fire.HandleInteraction();
    scene.Simulate(0.9f);
    EXPECT_FALSE(scene.context.Find("Fire1").ActiveSelf());
    scene.Simulate(1.0f);
    EXPECT_TRUE(scene.context.Find("Fire1").ActiveSelf());
    EXPECT_EQ(people.Emotes, 0);
    scene.Simulate(0.2f);
    EXPECT_EQ(people.Emotes, 1);
}

// The bin has no fires and the glass has no smoke. Each missing child must give its own error
// naming the parent and the child, so one failed lookup may not end the others. All three are
// expected within 1.1 s of the press.
TEST(StartFireInteraction, MissingFiresAndGlassSmokeAreReportedAsSceneErrors) {
    ObjectEffectScene scene;
    auto& fire = scene.Create("Bin").AddComponent<StartFireInteraction>();
    fire.ChemicalGlass = scene.AddBox("Glass", glm::vec3(0.0f, 2.0f, 0.0f));
    scene.Step();
    fire.HandleInteraction();
    scene.Simulate(1.1f);
    const LogCapture& logs = scene.context.Logs();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "\"Glass\" has no child \"SmokeParticle\""));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "\"Bin\" has no child \"Fire1\""));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "\"Bin\" has no child \"Fire2\""));
}

// Checks both sides of the ten-second limit: after 0.2 + 9.7 = 9.9 s the smoke still shows, and
// after another 0.2 s, at 10.1 s, it is gone.
TEST(FireExtinguisherInteraction, SmokeIsHiddenAtStartShownOnPressAndGoneAfterTenSeconds) {
    ObjectEffectScene scene;
    SceneObject& extinguisher = scene.AddBox("Extinguisher", glm::vec3(0.0f, 0.5f, 0.0f));
    // The smoke sits two levels down, under the nozzle, so the lookup has to reach deeper than
    // direct children.
    SceneObject& smoke = scene.Create("SmokeParticles", &scene.Create("Nozzle", &extinguisher));
    auto& spray = extinguisher.AddComponent<FireExtinguisherInteraction>();
    scene.Step();
    // The object was created without being hidden by the test; the interaction hides it as the
    // scene starts.
    EXPECT_FALSE(smoke.ActiveSelf());
    spray.HandleInteraction();
    EXPECT_TRUE(smoke.ActiveSelf());
    scene.Simulate(0.2f);
    // The press also sets the body spinning, at more than 1 radian per second on whichever axes.
    EXPECT_GT(glm::length(extinguisher.GetComponent<RigidBody>()->AngularVelocity()), 1.0f);
    scene.Simulate(9.7f);
    EXPECT_TRUE(smoke.ActiveSelf());
    scene.Simulate(0.2f);
    EXPECT_FALSE(smoke.ActiveSelf());
}

// `gone` says whether the interaction component should have been destroyed after the emote, and
// `tag` is what the horn should carry by then.
struct EmoteCase {
    bool removeAfterShow;
    bool gone;
    const char* tag;
};

class EmoteRemoval : public ::testing::TestWithParam<EmoteCase> {};

// The delay of 1 s is bracketed at 0.9 s and 1.1 s. By the later check the reaction, the follow-on
// and any removal must all have happened.
TEST_P(EmoteRemoval, PeopleReactAfterTheDelayAndAOneUseEmoteGoes) {
    ObjectEffectScene scene;
    SceneObject& horn = scene.Create("Horn");
    horn.SetTag("HitObject");
    auto& people = horn.AddComponent<EmotionTriggerDouble>();
    auto& emote = horn.AddComponent<EmoteInteraction>();
    emote.Delay = 1.0f;
    emote.RemoveAfterShow = GetParam().removeAfterShow;
    ProbeInteraction& next = scene.AddProbe();
    emote.FollowOnInteraction = next;
    // Lets the test ask whether the component still exists after a one-use emote has removed it;
    // the reference `emote` could not be used for that.
    Ref<EmoteInteraction> ref(&emote);
    scene.Step();
    emote.HandleInteraction();
    scene.Simulate(0.9f);
    EXPECT_EQ(people.Emotes, 0);
    scene.Simulate(0.2f);
    EXPECT_EQ(people.Emotes, 1);
    EXPECT_EQ(next.Runs, 1);
    EXPECT_EQ(horn.Tag(), GetParam().tag);
    EXPECT_EQ(!ref, GetParam().gone);
}

// A reusable emote keeps its tag and component, while a one-use emote loses both.
INSTANTIATE_TEST_SUITE_P(Uses, EmoteRemoval,
                         ::testing::Values(EmoteCase{false, false, "HitObject"}, EmoteCase{true, true, "Untagged"}));

// The bell carries no trigger to call, and the follow-on must run all the same. Delay keeps its
// default, for which one frame is enough.
TEST(EmoteInteraction, WithoutAnEmotionTriggerStillSoundsAndHandsOn) {
    ObjectEffectScene scene;
    auto& emote = scene.Create("Bell").AddComponent<EmoteInteraction>();
    ProbeInteraction& next = scene.AddProbe();
    emote.FollowOnInteraction = next;
    scene.Step();
    emote.HandleInteraction();
    scene.Step();
    EXPECT_EQ(next.Runs, 1);
}

// Covers both stages of collecting. The press records the unlock and hides the figure by disabling
// its renderer and removing its collider, yet leaves the object active; Deactive then switches the
// object off.
TEST(AnimalFriendUnlockInteraction, CollectingReportsTheAnimalAndTheFigureVanishes) {
    ObjectEffectScene scene;
    StoreSwap store;
    auto& catalogue = scene.Create("Services").AddComponent<LeaderboardServices>();
    SceneObject& figure = scene.Create("Fox");
    MeshRenderer& renderer = figure.AddComponent<MeshRenderer>();
    figure.AddComponent<BoxCollider>();
    SceneObject& sparkle = scene.Create("UnlockSparkle");
    sparkle.SetActive(false);
    auto& unlock = figure.AddComponent<AnimalFriendUnlockInteraction>();
    unlock.UnlockParticles = sparkle;
    scene.Step();
    unlock.HandleInteraction();
    scene.Step();
    EXPECT_EQ(catalogue.CompletedAchivements, std::vector<std::string>{"quillmoor_achievementCollectedAnimal7"});
    // The stored key has the figure's name in lower case, while the analytics event keeps it as
    // "Fox".
    EXPECT_EQ(Prefs().GetInt("animal_unlocked_fox"), 1);
    // An ASSERT, because the next line calls back() on the event list, which is undefined when the
    // list is empty.
    ASSERT_EQ(Analytics::Count("UnlockAnimalHeadAchievement"), 1u);
    EXPECT_EQ(Analytics::Events().back().data.at("name"), "Fox");
    EXPECT_FALSE(renderer.Enabled());
    EXPECT_EQ(figure.GetComponent<BoxCollider>(), nullptr);
    EXPECT_TRUE(sparkle.ActiveSelf());
    EXPECT_TRUE(figure.ActiveSelf());
    unlock.Deactive();
    EXPECT_FALSE(figure.ActiveSelf());
}

// No catalogue, renderer or particles exist here. The collider must still go and the event must
// still be sent, so none of those partners may be a condition for collecting.
TEST(AnimalFriendUnlockInteraction, WithoutACatalogueTheFigureStillVanishes) {
    ObjectEffectScene scene;
    SceneObject& figure = scene.Create("Fox");
    figure.AddComponent<BoxCollider>();
    auto& unlock = figure.AddComponent<AnimalFriendUnlockInteraction>();
    scene.Step();
    unlock.HandleInteraction();
    scene.Step();
    EXPECT_EQ(figure.GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(Analytics::Count("UnlockAnimalHeadAchievement"), 1u);
}

}  // namespace

}  // namespace bw::test
