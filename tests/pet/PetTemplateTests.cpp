/*
 * Loads the pet templates under a test pet and checks that they fit the code that drives them. One
 * set of tests runs for each pet and looks for the named parts, the Animator parameters and the
 * states. Another performs actions on one pet and checks both the state reached and that a part
 * really moved. PetModel does the loading and leaves its pointers null on failure, so tests assert
 * on them before use.
 */
#include "PetScene.h"

#include "frontend/WearItems.h"
#include "pet/JoystickEventAnimator.h"
#include "pet/RigidbodyFPSController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/graphics/GraphicsModule.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/scene/Instantiate.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace bw::test {

namespace {

// The scene is declared first and so destroyed last, after the pointers into it.
struct PetModel {
    PetScene s;
    PetRig pet;
    SceneObject* model = nullptr;
    Animator* animator = nullptr;

    explicit PetModel(const std::string& name) {
        // The templates carry graphics components such as MeshFilter, which PetScene's own modules
        // do not include, so this has to come before Instantiate.
        RegisterGraphicsModule();
        // Without the rig's stand-alone Animator, the template's is the one the pet's component
        // should find.
        pet = s.AddPet({.withAnimator = false});
        model = Instantiate(s.GetScene(), "pets/" + name, pet.root);
        if (model) animator = model->GetComponent<Animator>();
        // The first frame runs only once the model is in place, so the component's search can see
        // it.
        s.Step();
    }
    // Null means either that the template did not load or that it has no such part.
    SceneObject* Part(const std::string& name) const { return model ? model->FindChild(name) : nullptr; }
};

}  // namespace

class PetTemplateTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PetTemplateTest, HasTheWearNodesAndTheNamedPartsClipsMove) {
    PetModel m(GetParam());
    ASSERT_NE(m.model, nullptr);
    EXPECT_EQ(m.model->Name(), GetParam());
    for (const char* part : {"Body", "Head", "LegFL", "LegFR", "LegBL", "LegBR", "Tail", "EarL", "EarR", "HatPoint",
                             "GlassesPoint", "MoustachePoint", "WearItems"}) {
        EXPECT_NE(m.Part(part), nullptr) << part;
    }
    ASSERT_NE(m.Part("WearItems"), nullptr);
    EXPECT_NE(m.Part("WearItems")->GetComponent<WearItems>(), nullptr);
    EXPECT_NE(m.Part("Body")->GetComponent<MeshFilter>(), nullptr);
}

TEST_P(PetTemplateTest, StateMachineHasEveryPetParameter) {
    PetModel m(GetParam());
    ASSERT_NE(m.animator, nullptr);
    const AnimatorController* controller = m.animator->GetController();
    ASSERT_NE(controller, nullptr);
    const std::vector<std::pair<const char*, AnimatorParameterType>> expected = {
        {"move_speed", AnimatorParameterType::Float},      {"trigger_idle", AnimatorParameterType::Trigger},
        {"jumping", AnimatorParameterType::Bool},          {"trigger_scratch", AnimatorParameterType::Trigger},
        {"trigger_eat", AnimatorParameterType::Trigger},   {"trigger_sleep", AnimatorParameterType::Trigger},
        {"trigger_punch", AnimatorParameterType::Trigger}, {"dead", AnimatorParameterType::Bool}};
    for (const auto& [name, type] : expected) {
        const int index = controller->FindParameter(name);
        // A missing parameter gives a negative index. Stopping here keeps it from being cast to a
        // huge size_t and used to index the list below.
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(controller->parameters[static_cast<size_t>(index)].type, type) << name;
    }
    for (const char* state : {"idle", "walk", "jump", "scratch", "eat", "sleep", "punch", "dead"}) {
        EXPECT_GE(controller->FindState(state), 0) << state;
    }
    // Ties the two halves together: the Animator checked above is the one the pet's component
    // drives.
    EXPECT_EQ(m.pet.animator->PetAnimator.Get(), m.animator);
}

INSTANTIATE_TEST_SUITE_P(Pets, PetTemplateTest, ::testing::Values("Sammy", "Rex", "Tabby", "Whiskers"));

// What to do to the pet, the state it must then be in, and the part whose local rotation must
// change. The actions capture nothing, so they fit a plain function pointer.
struct StateCase {
    const char* name;
    void (*act)(PetModel&);
    const char* state;
    const char* movedPart;
};

class PetStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(PetStateTest, ActionsReachTheirStateAndMoveThePet) {
    PetModel m("Tabby");
    ASSERT_NE(m.animator, nullptr);
    // Gives the pet time to stand on the floor, which the jump case needs, before the starting
    // pose is read.
    m.s.Simulate(0.5f);
    SceneObject* part = m.Part(GetParam().movedPart);
    ASSERT_NE(part, nullptr);
    const glm::quat before = part->GetTransform().LocalRotation();
    GetParam().act(m);
    // Long enough to enter the new state, yet short enough that the pet has not left it again;
    // changing it can break cases that pass now.
    m.s.Simulate(0.35f);
    EXPECT_EQ(m.animator->CurrentStateName(), GetParam().state);
    const glm::quat after = part->GetTransform().LocalRotation();
    // For unit quaternions the absolute dot product is the cosine of half the angle between them,
    // and the absolute value is needed because q and -q are the same rotation. Below 0.9999 means
    // a turn of more than about 1.6 degrees.
    EXPECT_LT(std::abs(glm::dot(before, after)), 0.9999f) << GetParam().movedPart << " did not move";
}

// Scratch, Eat and Sleep need an object, but the state they reach does not depend on where it is,
// so the pet's own root will do. Dead watches an object with the pet's own name instead of a limb.
INSTANTIATE_TEST_SUITE_P(
    States, PetStateTest,
    ::testing::Values(StateCase{"Walk", [](PetModel& m) { m.animator->SetFloat("move_speed", 0.8f); }, "walk", "LegFL"},
                      StateCase{"Jump", [](PetModel& m) { m.pet.controller->Jump(); }, "jump", "LegFL"},
                      StateCase{"Scratch", [](PetModel& m) { m.pet.animator->Scratch(*m.pet.root); }, "scratch",
                                "LegFL"},
                      StateCase{"Eat", [](PetModel& m) { m.pet.animator->EatDrink(*m.pet.root); }, "eat", "Head"},
                      StateCase{"Sleep", [](PetModel& m) { m.pet.animator->Sleep(*m.pet.root); }, "sleep", "Head"},
                      StateCase{"Punch", [](PetModel& m) { m.pet.controller->Punch(); }, "punch", "LegFR"},
                      StateCase{"Dead", [](PetModel& m) { m.pet.animator->AnimateDead(); }, "dead", "Tabby"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PetTemplate, LandingAndReleasingTheStickReturnToIdle) {
    PetModel m("Sammy");
    ASSERT_NE(m.animator, nullptr);
    m.s.Simulate(0.3f);
    m.pet.controller->Jump();
    m.s.Simulate(0.2f);
    EXPECT_EQ(m.animator->CurrentStateName(), "jump");
    m.s.Simulate(1.5f);
    EXPECT_EQ(m.animator->CurrentStateName(), "idle");
    // Written straight to the Animator; this scene has no joystick that could overwrite it.
    m.animator->SetFloat("move_speed", 0.6f);
    m.s.Simulate(0.3f);
    EXPECT_EQ(m.animator->CurrentStateName(), "walk");
    m.pet.animator->AnimIdle();
    m.s.Simulate(0.3f);
    EXPECT_EQ(m.animator->CurrentStateName(), "idle");
    // The transition must use the trigger up. One left set could pull the pet out of its next
    // action.
    EXPECT_FALSE(m.animator->IsTriggerSet("trigger_idle"));
}

}  // namespace bw::test
