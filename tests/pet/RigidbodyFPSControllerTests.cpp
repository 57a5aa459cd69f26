/*
 * Checks the pet's movement controller on real physics: its own gravity, jumps, punches, ownership
 * over the network and walking with the joystick. Most tests settle the pet first, because an
 * ordinary Jump changes the velocity only while canJump holds, which needs ground contact. Results
 * are read from the body, the capsule, the controller's flags and the model's recorded parameters.
 * Many checks follow a call with no frame between, so that gravity cannot blur the expected value.
 */
#include "PetScene.h"

#include "pet/JoystickEventAnimator.h"
#include "pet/PetNetworkBridge.h"
#include "pet/RigidbodyFPSController.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace bw::test {

namespace {

// Highest root height reached from a standing jump, sampled at every physics
// step.
float JumpApex(PetScene& s, PetRig& pet) {
    // The pet must already be standing, or the jump adds no speed and the result is close to zero.
    const float start = pet.root->GetTransform().Position().y;
    float top = start;
    pet.controller->Jump();
    for (int i = 0; i < 200; ++i) {
        s.Step();
        top = std::max(top, pet.root->GetTransform().Position().y);
        // The peak has been sampled by the time the pet falls at 0.5 m/s. If that never happens,
        // the loop still ends after 200 frames, or 4 s.
        if (pet.body->Velocity().y < -0.5f) break;
    }
    return top - start;
}

}  // namespace

// No frame is run here: both changes must be in place as soon as the controller has been added.
TEST(RigidbodyFPSController, TakesTheBodyOffTheEnginesGravityAndFreezesItsRotation) {
    PetScene s;
    PetRig pet = s.AddPet();
    EXPECT_FALSE(pet.body->UseGravity());
    EXPECT_TRUE(HasConstraint(pet.body->Constraints(), RigidbodyConstraints::FreezeRotation));
}

struct JumpCase {
    float gravity;
    float jumpHeight;
};

class JumpApexTest : public ::testing::TestWithParam<JumpCase> {};

// The take-off speed follows from v = sqrt(2 * gravity * height): 10 and 2 give sqrt(40), about
// 6.32. If the world's -30 pulled as well, that jump would peak near 40 / (2 * 40) = 0.5 m, far
// outside the 0.23 m allowed around 2.
TEST_P(JumpApexTest, ReachesJumpHeightUnderItsOwnGravity) {
    PetScene s;
    PetRig pet = s.AddPet();
    pet.controller->gravity = GetParam().gravity;
    pet.controller->jumpHeight = GetParam().jumpHeight;
    s.Settle();
    ASSERT_TRUE(pet.controller->grounded);
    EXPECT_NEAR(pet.controller->JumpSpeed(), std::sqrt(2.0f * GetParam().gravity * GetParam().jumpHeight), 1e-4f);
    // The world's own gravity is -30; only the controller's pulls the pet, so the
    // apex is the planned one (less about half a step of fall, the fixed step's
    // integration).
    EXPECT_NEAR(JumpApex(s, pet), GetParam().jumpHeight, 0.1f * GetParam().jumpHeight + 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Heights, JumpApexTest,
                         ::testing::Values(JumpCase{10.0f, 2.0f}, JumpCase{10.0f, 1.0f}, JumpCase{20.0f, 2.0f},
                                           JumpCase{5.0f, 0.5f}),
                         [](const auto& param) {
                             // Test names may not contain a dot and must differ from each other,
                             // so the height is written in tenths: gravity 5 with height 0.5
                             // becomes Gravity5Height5Tenths.
                             return "Gravity" + std::to_string(static_cast<int>(param.param.gravity)) + "Height" +
                                    std::to_string(static_cast<int>(param.param.jumpHeight * 10)) + "Tenths";
                         });

TEST(RigidbodyFPSController, DefaultJumpStartsAtSixPointThreeUpward) {
    PetScene s;
    PetRig pet = s.AddPet();
    s.Settle();
    pet.controller->Jump();
    // The square root of 40, as gravity 10 and height 2 would give. It is read before any frame,
    // so no fall has been taken off yet.
    EXPECT_NEAR(pet.body->Velocity().y, 6.3246f, 1e-3f);
    EXPECT_FALSE(pet.controller->canJump);
}

TEST(RigidbodyFPSController, IsGroundedOnlyAfterTouchingSomething) {
    PetScene s;
    PetRig pet = s.AddPet({.position = {0.0f, 3.0f, 0.0f}});
    // Checked on every frame, so that even one false contact in the air is caught.
    for (int i = 0; i < 10; ++i) {
        s.Step();
        EXPECT_FALSE(pet.controller->grounded) << "frame " << i;
    }
    EXPECT_LT(pet.root->GetTransform().Position().y,
              3.0f);  // falling under the controller's gravity
    s.Simulate(1.5f);
    EXPECT_TRUE(pet.controller->grounded);
    EXPECT_NEAR(pet.root->GetTransform().Position().y, 0.0f, 0.05f);
}

TEST(RigidbodyFPSController, JumpInTheAirPlaysThePoseButKeepsTheVelocity) {
    PetScene s;
    PetRig pet = s.AddPet();
    s.Settle();
    pet.controller->Jump();
    s.Simulate(0.2f);
    ASSERT_FALSE(pet.controller->canJump);
    // Cleared by hand, so only the second Jump can set it again.
    pet.model->SetBool("jumping", false);
    const float before = pet.body->Velocity().y;
    pet.controller->Jump();
    EXPECT_FLOAT_EQ(pet.body->Velocity().y, before);
    EXPECT_TRUE(pet.model->GetBool("jumping"));
}

// Unlike Jump, JumpWithSpeed leaves canJump true, so a second call in the same step is not
// refused. It sets the upward speed instead of adding to it: 12, not 32.
TEST(RigidbodyFPSController, TwoJumpsWithSpeedInOneStepBothApply) {
    PetScene s;
    PetRig pet = s.AddPet();
    s.Settle();
    pet.controller->JumpWithSpeed(20.0f);
    EXPECT_FLOAT_EQ(pet.body->Velocity().y, 20.0f);
    EXPECT_TRUE(pet.controller->canJump);
    pet.controller->JumpWithSpeed(12.0f);
    EXPECT_FLOAT_EQ(pet.body->Velocity().y, 12.0f);
    EXPECT_TRUE(s.context.Logs().Contains("canJump :True"));
}

TEST(RigidbodyFPSController, SpaceKeyJumpsOncePerPressWhileGrounded) {
    PetScene s;
    PetRig pet = s.AddPet();
    s.Settle();
    s.input->QueueKey("space", true);
    s.Step();
    // A little below the take-off speed of about 6.32, since the frame that handles the key may
    // also apply one step of gravity.
    EXPECT_GT(pet.body->Velocity().y, 5.0f);
    EXPECT_EQ(CountLines(s.context.Logs(), "HandleJump"), 1);
    s.input->QueueKey("space", false);
    s.Simulate(0.3f);
    EXPECT_GT(pet.root->GetTransform().Position().y, 0.5f);
}

// Two flags are followed. The model's jumping is set by the call itself, while the animator's
// IsJumping comes only once the pet is clear of the floor; landing clears both.
TEST(RigidbodyFPSController, JumpingFlagFollowsTheJumpAndLanding) {
    PetScene s;
    PetRig pet = s.AddPet();
    s.Settle();
    // Settling on the floor may already have fired idle, so the landing is judged by the increase
    // and not by a fixed count.
    const int idlesBefore = pet.model->TriggerCount("trigger_idle");
    pet.controller->Jump();
    EXPECT_TRUE(pet.model->GetBool("jumping"));
    // Three frames after take-off the floor is still close. Contact with it must not count as a
    // landing, or the pose would end as soon as it began.
    s.Simulate(0.06f);
    EXPECT_TRUE(pet.model->GetBool("jumping")) << "the ground it leaves is no landing";
    EXPECT_FALSE(pet.animator->IsJumping);
    s.Simulate(0.1f);
    EXPECT_TRUE(pet.animator->IsJumping);
    s.Simulate(1.5f);  // up and down again
    EXPECT_TRUE(pet.controller->grounded);
    EXPECT_FALSE(pet.animator->IsJumping);
    EXPECT_FALSE(pet.model->GetBool("jumping"));
    EXPECT_TRUE(pet.controller->canJump);
    EXPECT_GT(pet.model->TriggerCount("trigger_idle"), idlesBefore);
}

TEST(RigidbodyFPSController, PawHitGrowsTheCapsuleForAQuarterSecond) {
    PetScene s;
    PetRig pet = s.AddPet();
    s.Settle();
    pet.controller->Punch();
    EXPECT_FLOAT_EQ(pet.capsule->Height(), 1.25f);
    // The capsule also shifts 0.1 back along z while it is taller, and its centre height stays the
    // same. Both values have to be restored afterwards.
    EXPECT_FLOAT_EQ(pet.capsule->Center().z, -0.1f);
    EXPECT_FLOAT_EQ(pet.capsule->Center().y, 0.5f);
    EXPECT_EQ(pet.model->TriggerCount("trigger_punch"), 1);
    s.Simulate(0.2f);
    EXPECT_FLOAT_EQ(pet.capsule->Height(), 1.25f);
    // Now 0.3 s after the punch. With the check at 0.2 s this brackets the quarter second.
    s.Simulate(0.1f);
    EXPECT_FLOAT_EQ(pet.capsule->Height(), 1.0f);
    EXPECT_EQ(pet.capsule->Center(), glm::vec3(0.0f, 0.5f, 0.0f));
}

TEST(RigidbodyFPSController, QuickPunchesNeverGrowTheCapsuleTwice) {
    PetScene s;
    PetRig pet = s.AddPet();
    s.Settle();
    pet.controller->Punch();
    s.Simulate(0.1f);
    // Lands while the capsule is still at 1.25. Growing from that height would make it taller
    // still, and remembering it as the resting height would leave the capsule too tall for good.
    pet.controller->Punch();
    float tallest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        // Sampled before the step, so the height right after the second punch is included.
        tallest = std::max(tallest, pet.capsule->Height());
        s.Step();
    }
    EXPECT_FLOAT_EQ(tallest, 1.25f);
    EXPECT_FLOAT_EQ(pet.capsule->Height(), 1.0f);
}

// Poses have nowhere to go without an Animator, but the velocity and the capsule must change just
// the same.
TEST(RigidbodyFPSController, PetWithoutAStateMachineStillJumpsAndHits) {
    PetScene s;
    PetRig pet = s.AddPet({.withAnimator = false});
    s.Settle();
    pet.controller->Jump();
    EXPECT_GT(pet.body->Velocity().y, 6.0f);
    pet.controller->Punch();
    EXPECT_FLOAT_EQ(pet.capsule->Height(), 1.25f);
    s.Simulate(2.0f);
    EXPECT_TRUE(pet.controller->grounded);
}

namespace {

// Stands in for the network: it answers the ownership question from a field the test can flip and
// counts what would have been sent. It is a Component as well, so that it can sit on the pet's
// root beside the controller.
class RecordingBridge : public Component, public PetNetworkBridge {
  public:
    bool mine = true;
    int jumps = 0;
    int punches = 0;
    bool IsMine() const override { return mine; }
    void SendJump() override { ++jumps; }
    void SendPunch() override { ++punches; }
};

}  // namespace

TEST(RigidbodyFPSController, NetworkedPetOwnedElsewhereOnlyPlaysTheJumpPose) {
    PetScene s;
    PetRig pet = s.AddPet();
    // Added before any frame has run, so it is already there when the controller first updates.
    auto& bridge = pet.root->AddComponent<RecordingBridge>();
    s.Settle();
    // With the pet owned elsewhere, Jump must leave the body alone and send nothing; only the pose
    // plays.
    bridge.mine = false;
    pet.controller->Jump();
    EXPECT_NEAR(pet.body->Velocity().y, 0.0f, 0.05f);
    EXPECT_TRUE(pet.model->GetBool("jumping"));
    EXPECT_EQ(bridge.jumps, 0);
    // Flipped with no frame in between, so ownership has to be asked on each call. The jump that
    // follows also shows that the earlier one did not use up canJump.
    bridge.mine = true;
    pet.controller->Jump();
    EXPECT_EQ(bridge.jumps, 1);
    EXPECT_GT(pet.body->Velocity().y, 6.0f);
    pet.controller->Punch();
    EXPECT_EQ(bridge.punches, 1);
}

TEST(RigidbodyFPSController, WalksThePetWhereTheJoystickSaysOverASillAndUpToAWall) {
    PetScene s;
    PetRig pet = s.AddPet({.withTrigger = false});
    s.AddTagged("Sill", "Untagged", {0, 0.05f, 1.25f}, {4, 0.1f, 0.5f});  // z 1 .. 1.5, 10 cm high
    s.AddTagged("Wall", "Untagged", {0, 1, 3.1f}, {4, 2, 0.2f});          // its face at z = 3
    auto& stick = s.context.Create("Move_Turn_Joystick").AddComponent<VirtualJoystick>();
    stick.MoveSpeed = 2;
    stick.TurnSpeed = 90;
    // Makes the root the object this stick moves and turns.
    stick.BindAxes(Ref<SceneObject>(*pet.root));
    // Higher than the 0.1 m sill, so the pet can step over it, and far lower than the 2 m wall.
    pet.controller->stepHeight = 0.15f;
    s.Settle();
    stick.SetAxes(0, 1);
    float highest = 0;
    float deepest = 0;
    for (int i = 0; i < 150; ++i) {  // three seconds: 6 m asked for
        s.Step();
        highest = std::max(highest, pet.root->GetTransform().Position().y);
        deepest = std::max(deepest, pet.root->GetTransform().Position().z);
    }
    EXPECT_GT(highest, 0.08f);  // it went over the sill, not round or through it
    // The capsule's radius of 0.3 stops the root at 2.7, short of the wall's face at 3; 1 cm is
    // allowed for contact. The deepest point of the whole walk is used, so a brief push into the
    // wall would show as well.
    EXPECT_LE(deepest, 3.0f - 0.3f + 0.01f);
    EXPECT_NEAR(pet.root->GetTransform().Position().z, 2.7f, 0.03f);
    EXPECT_NEAR(pet.root->GetTransform().Position().y, 0.0f, 0.06f);
    // The stick is still held forward, so the latest move must be reported as stopped by the wall.
    EXPECT_TRUE(pet.body->LastMove().blocked);

    // Turning stays with the joystick: a quarter turn, then the walk goes along +X.
    stick.SetAxes(1, 0);
    // At 90 degrees a second, one second makes the quarter turn.
    s.Simulate(1.0f);
    stick.SetAxes(0, 1);
    s.Simulate(0.5f);
    // Half a second at 2 m/s is 1 m, starting from x = 0.
    EXPECT_NEAR(pet.root->GetTransform().Position().x, 1.0f, 0.05f);

    // Seated (the body kinematic, a ride moves it), the joystick moves the root itself again.
    pet.body->SetIsKinematic(true);
    // The distance is measured from here, so any error left over from the walk before does not
    // count.
    const glm::vec3 seated = pet.root->GetTransform().Position();
    s.Simulate(0.5f);
    EXPECT_NEAR(pet.root->GetTransform().Position().x - seated.x, 1.0f, 0.05f);
}

}  // namespace bw::test
