/*
 * Checks how the pet's animator component turns joystick events and action calls into parameters
 * on the model's Animator. Tests build a PetScene, add a pet and run at least one frame before
 * acting, because the component has its Animator to work with only after that. The rig's Animator
 * has no controller, so nothing consumes what is written to it, and the tests read back floats,
 * bools and trigger counts. Where an action moves the pet, its body's velocity or the facing of
 * its root and model is read instead.
 */
#include "PetScene.h"

#include "pet/JoystickEventAnimator.h"
#include "pet/RigidbodyFPSController.h"
#include "platform/anim/Animator.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bw::test {

namespace {

// Zero speeds keep the stick from moving or turning anything, so its axis events are all that
// reaches the pet.
VirtualJoystick& AddJoystick(PetScene& s, const std::string& name) {
    auto& stick = s.context.Create(name).AddComponent<VirtualJoystick>();
    stick.MoveSpeed = 0.0f;
    stick.TurnSpeed = 0.0f;
    return stick;
}

}  // namespace

TEST(JoystickEventAnimator, TakesTheFirstActiveStateMachineAndLogsEveryOne) {
    PetScene s;
    // The rig's own model is left out, so the two Animators below are the only candidates.
    PetRig pet = s.AddPet({.withAnimator = false});
    SceneObject& hidden = s.context.Create("Tabby", pet.root);
    hidden.AddComponent<Animator>();
    // Must happen before the first frame, when the lookup runs. Tabby is created first, so a
    // search that ignored the active state would pick it; it is still expected in the log.
    hidden.SetActive(false);
    Animator& shown = s.context.Create("Sammy", pet.root).AddComponent<Animator>();
    s.Step();
    EXPECT_EQ(pet.animator->PetAnimator.Get(), &shown);
    EXPECT_TRUE(s.context.Logs().Contains("Animator : Tabby"));
    EXPECT_TRUE(s.context.Logs().Contains("Animator : Sammy"));
}

TEST(JoystickEventAnimator, JoystickMovesSetTheWalkSpeedAndReleaseGoesIdle) {
    PetScene s;
    PetRig pet = s.AddPet();
    VirtualJoystick& stick = AddJoystick(s, "Move_Turn_Joystick");
    s.Step();
    // The sideways 0.2 must not leak into the speed: move_speed takes the forward axis alone, sign
    // included, so pulling back gives a negative value.
    stick.SetAxes(0.2f, 0.7f);
    s.Step();
    EXPECT_FLOAT_EQ(pet.model->GetFloat("move_speed"), 0.7f);
    stick.SetAxes(0.0f, -0.4f);
    s.Step();
    EXPECT_FLOAT_EQ(pet.model->GetFloat("move_speed"), -0.4f);
    // Both axes at zero count as a release. The trigger count of exactly 1 also shows that the two
    // moves before it fired no idle.
    stick.SetAxes(0.0f, 0.0f);
    s.Step();
    EXPECT_FLOAT_EQ(pet.model->GetFloat("move_speed"), 0.0f);
    EXPECT_EQ(pet.model->TriggerCount("trigger_idle"), 1);
}

// Moves and releases are treated differently: a stick of another name still sets move_speed to
// 0.6, but its return to zero neither clears that speed nor triggers idle.
TEST(JoystickEventAnimator, ReleasingAnotherJoystickKeepsTheWalk) {
    PetScene s;
    PetRig pet = s.AddPet();
    VirtualJoystick& other = AddJoystick(s, "Camera_Joystick");
    s.Step();
    other.SetAxes(0.0f, 0.6f);
    s.Step();
    other.SetAxes(0.0f, 0.0f);
    s.Step();
    EXPECT_FLOAT_EQ(pet.model->GetFloat("move_speed"), 0.6f);
    EXPECT_EQ(pet.model->TriggerCount("trigger_idle"), 0);
}

TEST(JoystickEventAnimator, WalkSpeedIsFrozenWhileJumping) {
    PetScene s;
    PetRig pet = s.AddPet();
    VirtualJoystick& stick = AddJoystick(s, "Move_Turn_Joystick");
    s.Step();
    // Set by hand, so the test needs no real jump; the stick's 0.9 is then dropped and move_speed
    // keeps its initial 0.
    pet.animator->IsJumping = true;
    stick.SetAxes(0.0f, 0.9f);
    s.Step();
    EXPECT_FLOAT_EQ(pet.model->GetFloat("move_speed"), 0.0f);
}

TEST(JoystickEventAnimator, DisabledAnimatorHearsNoJoystick) {
    PetScene s;
    PetRig pet = s.AddPet();
    VirtualJoystick& stick = AddJoystick(s, "Move_Turn_Joystick");
    s.Step();
    pet.animator->SetEnabled(false);
    stick.SetAxes(0.0f, 0.9f);
    s.Step();
    EXPECT_FLOAT_EQ(pet.model->GetFloat("move_speed"), 0.0f);
    // The stick is still held at 0.9 and SetAxes is not called again, so re-enabling alone must be
    // enough for the next frame to deliver the value.
    pet.animator->SetEnabled(true);
    s.Step();
    EXPECT_FLOAT_EQ(pet.model->GetFloat("move_speed"), 0.9f);
}

// One row per action: the method to call, the trigger it must fire once, and whether the pet must
// turn to the object.
struct ActionCase {
    const char* name;
    void (JoystickEventAnimator::*action)(Ref<SceneObject>);
    const char* trigger;
    bool turns;
};

class PetActionTest : public ::testing::TestWithParam<ActionCase> {};

TEST_P(PetActionTest, FiresItsTriggerAndFacesTheObjectWhenItShould) {
    PetScene s;
    PetRig pet = s.AddPet();
    // Sits to the pet's right and 2 m up. Looking straight at it would give a forward y of about
    // 0.55 (2 / sqrt(13)), while a level turn gives (1, 0, 0).
    SceneObject& bowl = s.AddTagged("Bowl", "Untagged", {3.0f, 2.0f, 0.0f});
    s.Step();
    (pet.animator->*GetParam().action)(bowl);
    EXPECT_EQ(pet.model->TriggerCount(GetParam().trigger), 1);
    const glm::vec3 forward = pet.root->GetTransform().Forward();
    if (GetParam().turns) {
        EXPECT_NEAR(forward.x, 1.0f,
                    1e-4f);  // level: the bowl's height does not tilt the pet
        EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    } else {
        // A new pet faces +Z, so this means the action left the root unturned.
        EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, PetActionTest,
    ::testing::Values(ActionCase{"Scratch", &JoystickEventAnimator::Scratch, "trigger_scratch", true},
                      ActionCase{"EatDrink", &JoystickEventAnimator::EatDrink, "trigger_eat", true},
                      ActionCase{"Sleep", &JoystickEventAnimator::Sleep, "trigger_sleep", false},
                      ActionCase{"HitWithPaw", &JoystickEventAnimator::HitWithPaw, "trigger_punch", false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(JoystickEventAnimator, ScratchAndEatTurnAModelFacingBackwardsUnderTheRootToTheObject) {
    PetScene s;
    PetRig pet = s.AddPet();
    // With the model turned half round, its front is the root's back: to face the bowl at +X the
    // root has to end up facing -X.
    pet.model->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    SceneObject& bowl = s.AddTagged("Bowl", "Untagged", {3.0f, 2.0f, 0.0f});
    SceneObject& post = s.AddTagged("Post", "Untagged", {0.0f, 0.0f, -4.0f});
    s.Step();
    pet.animator->EatDrink(bowl);
    glm::vec3 face = pet.model->GetTransform().Forward();
    EXPECT_NEAR(face.x, 1.0f, 1e-4f) << "the model's front, not the root's, looks at the bowl";
    EXPECT_NEAR(face.y, 0.0f, 1e-4f);
    EXPECT_NEAR(pet.root->GetTransform().Forward().x, -1.0f, 1e-4f);
    // This second turn starts from a root that is already rotated, so a half-turn correction that
    // piled up from call to call would show here.
    pet.animator->Scratch(post);
    face = pet.model->GetTransform().Forward();
    EXPECT_NEAR(face.z, -1.0f, 1e-4f);
}

TEST(JoystickEventAnimator, SwitchOnAndJumpAtJumpWithTheirSpeed) {
    PetScene s;
    PetRig pet = s.AddPet();
    SceneObject& lamp = s.AddTagged("Lamp", "SwitchOnObject", {3.0f, 0.2f, 0.0f});
    s.Settle();
    pet.animator->SwitchOnObject(lamp);
    EXPECT_FLOAT_EQ(pet.body->Velocity().y, 20.0f);
    // No frame runs between the two calls, so gravity has not touched the velocity. The new speed
    // replaces the old one: 7.5, not 27.5.
    pet.animator->JumpAt(lamp, 7.5f);
    EXPECT_FLOAT_EQ(pet.body->Velocity().y, 7.5f);
    EXPECT_TRUE(pet.model->GetBool("jumping"));
}

TEST(JoystickEventAnimator, DeathPosesThenFreezesTheStateMachine) {
    PetScene s;
    PetRig pet = s.AddPet();
    s.Step();
    pet.animator->AnimateDead();
    EXPECT_TRUE(pet.model->GetBool("dead"));
    // The two checks bracket the delay: the Animator still runs 0.9 s after death, so the pose can
    // play, and is disabled by 1.1 s.
    s.Simulate(0.9f);
    EXPECT_TRUE(pet.model->Enabled());
    s.Simulate(0.2f);
    EXPECT_FALSE(pet.model->Enabled());
}

TEST(JoystickEventAnimator, DeathWithoutAStateMachineIsSkipped) {
    PetScene s;
    PetRig pet = s.AddPet({.withAnimator = false});
    s.Step();
    pet.animator->AnimateDead();
    // The delayed call is looked up by name, so this spelling has to match the animator's; with
    // any other name the check would pass without testing anything.
    EXPECT_FALSE(pet.animator->IsInvoking("DestoryAnimator"));
    // An empty reference and a missing Animator together must be skipped quietly. The 1.5 s run
    // outlasts the roughly one-second death delay, so a late call that logged an error would be
    // caught too.
    pet.animator->Scratch(Ref<SceneObject>{});
    pet.animator->AnimIdle();
    s.Simulate(1.5f);
    EXPECT_EQ(s.context.Logs().Count(LogLevel::Error), 0u);
}

}  // namespace bw::test
