// The House's indoor props as shipped: each template loads, its action object carries an action tag, a scoring
// record and an interaction, and a press does what the prop is for.

#include "ObjectEffectScene.h"

#include "interactions/ItemInteract.h"
#include "interactions/RepeatSpin.h"
#include "interactions/ScaleInteraction.h"
#include "pet/HandleObjectAction.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/effects/DistortionFilter.h"
#include "platform/effects/WobbleFilter.h"
#include "platform/graphics/MaterialLibrary.h"
#include "platform/graphics/TextMesh.h"
#include "platform/scene/Instantiate.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace bw::test {

namespace {

// The tags the pet's action dispatcher acts on.
bool IsActionTag(const std::string& tag) {
    // Searches the dispatcher's own list, so a tag added or dropped there changes what the
    // templates are held to without an edit here.
    const auto& tags = HandleObjectAction::ActionTags;
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// One prop: the template to load, the object in it that gets pressed, how long to simulate after
// the press, and what must then hold. `seconds` has to outlast the effect being checked, or the
// check reads a half-finished state.
struct TemplateCase {
    const char* path;
    const char* actionObject;
    float seconds;
    std::function<void(ObjectEffectScene&)> check;
};

// The size of the local rotation about whatever axis it has, so the direction is lost: a hinge
// turned 80 degrees either way reads as 80.
float TurnedDegrees(const SceneObject& object) {
    return glm::degrees(glm::angle(object.GetTransform().LocalRotation()));
}

// Each row is one shipped prop. The checks find objects by name, so renaming an object inside a
// template breaks its row here.
const TemplateCase cTemplates[] = {
    {"props/indoor/Door", "DoorPanel", 1.6f,
     [](ObjectEffectScene& s) {
         EXPECT_NEAR(TurnedDegrees(s.context.Find("DoorHinge")), 80.0f, 0.5f);
         EXPECT_EQ(s.context.Find("DoorPanel").Tag(), "Untagged");
     }},
    {"props/indoor/PushBox", "PushBox", 0.5f,
     [](ObjectEffectScene& s) { EXPECT_GT(s.context.Find("PushBox").GetTransform().Position().z, 0.5f); }},
    {"props/indoor/SwitchLamp", "SwitchLamp", 0.7f,
     [](ObjectEffectScene& s) { EXPECT_TRUE(s.context.Find("LampLight").ActiveInHierarchy()); }},
    {"props/indoor/FireCorner", "Bin", 1.6f,
     [](ObjectEffectScene& s) {
         // At 1.6 s the fires are burning and the glass has dropped below 1 m.
         EXPECT_TRUE(s.context.Find("Fire1").ActiveSelf());
         EXPECT_TRUE(s.context.Find("Fire2").ActiveSelf());
         EXPECT_LT(ObjectEffectScene::Height(s.context.Find("ChemicalGlass")), 1.0f);
         // A second press, made inside the check, on another object of the same template. It needs
         // the fires lit first, so that their going out within 0.2 s proves something.
         s.context.Find("Extinguisher").GetComponent<Interaction>()->HandleInteraction();
         s.Simulate(0.2f);
         EXPECT_FALSE(s.context.Find("Fire1").ActiveSelf());
         EXPECT_FALSE(s.context.Find("Fire2").ActiveSelf());
         EXPECT_TRUE(s.context.Find("SmokeParticles").ActiveSelf());
     }},
    {"props/indoor/ToyRocket", "ToyRocket", 4.2f,
     [](ObjectEffectScene& s) { EXPECT_EQ(s.GetScene().Find("ToyRocket", true), nullptr); }},
    {"props/indoor/Dominoes", "Dominoes", 2.2f,
     [](ObjectEffectScene& s) {
         // All six pieces must have come to rest at 30 degrees by 2.2 s. The streamed index tells
         // which one did not.
         for (int i = 1; i <= 6; ++i) {
             EXPECT_NEAR(TurnedDegrees(s.context.Find("Domino" + std::to_string(i))), 30.0f, 0.5f) << i;
         }
     }},
    {"props/indoor/WobblyDrink", "WobblyDrink", 1.1f,
     [](ObjectEffectScene& s) { EXPECT_TRUE(s.context.Find("DrunkView").GetComponent<WobbleFilter>()->IsApplied()); }},
    {"props/indoor/CoffeeMug", "CoffeeMug", 1.1f,
     [](ObjectEffectScene& s) {
         EXPECT_TRUE(s.context.Find("DreamView").GetComponent<DistortionFilter>()->IsApplied());
     }},
    {"props/indoor/ToyShelf", "ToyShelf", 0.2f,
     [](ObjectEffectScene& s) {
         EXPECT_GT(ObjectEffectScene::Height(s.context.Find("ToyBall")), 0.9f);
         EXPECT_EQ(s.context.Find("ToyShelf").Tag(), "Untagged");
     }},
    {"props/indoor/PuffCushion", "PuffCushion", 1.1f,
     [](ObjectEffectScene& s) {
         SceneObject& cushion = s.context.Find("PuffCushion");
         EXPECT_NEAR(cushion.GetTransform().LocalScale().y, 1.8f, 0.01f);
         // The cushion is used once: after growing to 1.8 it no longer has the interaction,
         // although the object stays.
         EXPECT_EQ(cushion.GetComponent<ScaleInteraction>(), nullptr);
     }},
    {"props/indoor/MoodLamp", "MoodLamp", 1.6f,
     [](ObjectEffectScene&) {
         // Reads the material through the library by name and not from a scene object, so the
         // scene argument is unused. The lamp must have changed that same shared material for the
         // value to show up here.
         EXPECT_FLOAT_EQ(MaterialLibrary::Load("MoodShade", "the mood lamp test")->GetFloat("_Emission"), 1.0f);
     }},
    {"props/indoor/MusicBox", "MusicBox", 0.8f,
     [](ObjectEffectScene& s) {
         // One press has to drive three things: the animator's trigger and the turning of two
         // separate parts.
         EXPECT_EQ(s.context.Find("MusicBox").GetComponent<Animator>()->TriggerCount("play"), 1);
         EXPECT_GT(TurnedDegrees(s.context.Find("Dancer")), 30.0f);
         EXPECT_GT(TurnedDegrees(s.context.Find("BoxLid")), 30.0f);
     }},
    {"props/indoor/DeskFan", "DeskFan", 0.1f,
     [](ObjectEffectScene& s) { EXPECT_EQ(s.context.Find("FanBlades").GetComponent<RepeatSpin>(), nullptr); }},
    {"props/indoor/Chalkboard", "Chalkboard", 0.1f,
     [](ObjectEffectScene& s) { EXPECT_EQ(s.context.Find("ChalkText").GetComponent<TextMesh>()->Text, "GOOD PET!"); }},
    {"props/indoor/Mirror", "Mirror", 0.6f,
     [](ObjectEffectScene& s) {
         EXPECT_EQ(s.context.Find("Mirror").Tag(), "Untagged");
         EXPECT_EQ(s.context.Find("Mirror").GetComponent<Interaction>(), nullptr);
     }},
    {"props/indoor/Trophy", "Trophy", 0.1f,
     [](ObjectEffectScene& s) {
         // The scene's own Find returns a pointer, so a null result can express that the price tag
         // is gone while the trophy remains.
         EXPECT_NE(s.GetScene().Find("Trophy", true), nullptr);
         EXPECT_EQ(s.GetScene().Find("PriceTag", true), nullptr);
         EXPECT_TRUE(s.context.Logs().Contains("--- Trophy Discrete"));
     }},
};

class IndoorTemplate : public ::testing::TestWithParam<TemplateCase> {};

// Runs the same course for each prop: load, check the action object's set-up, score, press, wait,
// check the effect. An unexpected error or warning at any point fails the prop, even when its
// effect is right.
TEST_P(IndoorTemplate, LoadsAndItsPressDoesWhatThePropIsFor) {
    ObjectEffectScene scene;
    // The camera rig and the animation system are in place before the template loads, so props
    // that look for them from their first frame on can find them.
    scene.AddCameraRig();
    scene.context.GetEngine().AddSubsystem<AnimationSystem>();
    Result<SceneObject*> made = TryInstantiate(scene.GetScene(), GetParam().path);
    // Stops here with the loader's message if loading failed, since the steps below need the
    // template's objects.
    ASSERT_TRUE(made.Ok()) << made.Error();
    scene.Step();
    SceneObject& action = scene.context.Find(GetParam().actionObject);
    EXPECT_TRUE(IsActionTag(action.Tag())) << action.Tag();
    ItemInteract* record = action.GetComponent<ItemInteract>();
    // Asks for the base type, so the test need not know which kind of interaction a prop uses.
    Interaction* interaction = action.GetComponent<Interaction>();
    ASSERT_NE(record, nullptr);
    ASSERT_NE(interaction, nullptr);
    EXPECT_GT(record->CollisionScore, 0);
    // Scored before the press, because a press may remove components or, as with ToyRocket, the
    // whole object. Neither pointer is used after the simulation.
    record->HandleInteractionScore();
    interaction->HandleInteraction();
    scene.Simulate(GetParam().seconds);
    GetParam().check(scene);
    // Counted after the row's check, so anything logged by further presses made there, as in
    // FireCorner, is included.
    EXPECT_EQ(scene.context.Logs().Count(LogLevel::Error), 0u);
    EXPECT_EQ(scene.context.Logs().Count(LogLevel::Warning), 0u);
}

// Cuts the folder from the path to name the test: "props/indoor/Door" loses its first 13
// characters and becomes "Door". The rest has to be unique and free of slashes to be a valid test
// name, and a path shorter than the prefix would make substr throw.
std::string TemplateName(const ::testing::TestParamInfo<TemplateCase>& param) {
    return std::string(param.param.path).substr(std::string("props/indoor/").size());
}

INSTANTIATE_TEST_SUITE_P(House, IndoorTemplate, ::testing::ValuesIn(cTemplates), TemplateName);

}  // namespace

}  // namespace bw::test
