/*
 * Puts the pet on a jump pad and measures its flights, either from staying on the pad or from
 * pressing the action. Watch steps the scene and turns the pet's height into take-offs and peaks,
 * and the tests compare these with the jump height of the pet's controller. The pad only asks for
 * a jump; the controller decides whether it happens, which is why a press in mid-air changes
 * nothing.
 */
#include "MoveScene.h"

#include "interactions/JumpInteraction.h"
#include "pet/JoystickEventAnimator.h"
#include "pet/RigidbodyFPSController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace bw {
namespace {

using test::MoveScene;

// Take-offs of the pet (rising through 0.8, half a unit above standing) and its highest point over `seconds`.
struct Flight {
    int takeoffs = 0;
    float highest = 0.0f;
    std::vector<float> apexes;  // each completed flight's highest point
};

// Counts crossings of the 0.8 line by comparing each frame with the previous one. A flight enters
// apexes only when it comes back down, so one still in the air at the end counts in takeoffs and
// highest but not in apexes.
Flight Watch(MoveScene& place, float seconds) {
    Flight flight;
    bool up = false;
    float apex = 0.0f;
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int i = 0; i < frames; ++i) {
        place.Step();
        const float y = place.pet->GetTransform().Position().y;
        flight.highest = std::max(flight.highest, y);
        apex = std::max(apex, y);
        if (!up && y > 0.8f) ++flight.takeoffs;
        if (up && y <= 0.8f) {
            flight.apexes.push_back(apex);
            // Restarts the peak for the next flight. Otherwise a high first bounce would hide a
            // lower one after it.
            apex = 0.0f;
        }
        // Must come last, since both tests above need the state of the previous frame.
        up = y > 0.8f;
    }
    return flight;
}

// The trigger is centred on the pet's spot and reaches from the ground up to height 1, so the pet
// stands inside it from the beginning.
JumpInteraction& AddPad(MoveScene& place, bool bounceOnStay) {
    SceneObject& pad =
        place.AddTrigger("Trampoline", glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(2.0f, 1.0f, 2.0f), "Untagged");
    JumpInteraction& jump = pad.AddComponent<JumpInteraction>();
    jump.BounceOnCollisionStay = bounceOnStay;
    return jump;
}

class JumpPad : public ::testing::TestWithParam<bool> {};

TEST_P(JumpPad, ThePetStandingOnABouncingPadKeepsBouncingAndOnAPlainPadStandsStill) {
    MoveScene place;
    AddPad(place, GetParam());
    place.Step();

    const Flight flight = Watch(place, 4.0f);
    if (GetParam()) {
        // A jump of apex 2 lasts about 1.3 s: three take-offs in 4 s, and every one, the first or a repeated
        // bounce off a pet still pressed into the floor, reaches the jump height above where the pet rests.
        EXPECT_GE(flight.takeoffs, 3);
        const float jumpHeight = place.pet->GetComponent<RigidbodyFPSController>()->jumpHeight;
        // Two are enough here, because the third flight may still be in the air when the 4 s run
        // out.
        ASSERT_GE(flight.apexes.size(), 2u);
        for (size_t i = 0; i < flight.apexes.size(); ++i)
            EXPECT_NEAR(flight.apexes[i] - MoveScene::PetStart.y, jumpHeight, 0.1f) << "bounce " << i + 1;
    } else {
        EXPECT_EQ(flight.takeoffs, 0);
        EXPECT_LT(flight.highest, 0.55f);
    }
}

INSTANTIATE_TEST_SUITE_P(Pads, JumpPad, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Bouncing" : "Plain"; });

TEST(JumpPress, TheActionButtonMakesThePetJumpOnceThroughItsController) {
    MoveScene place;
    JumpInteraction& jump = AddPad(place, false);
    jump.InteractionAudio = "Click";
    // Lets the pet settle on the ground first, as the controller refuses a jump in the air.
    place.Simulate(0.5f);

    jump.HandleInteraction();
    EXPECT_EQ(jump.Controller(), place.pet->GetComponent<RigidbodyFPSController>());
    EXPECT_TRUE(place.Logs().Contains(LogLevel::Info, "JumpInteraction HandleInteraction"));
    EXPECT_TRUE(jump.audioSource);
    const Flight flight = Watch(place, 3.0f);
    EXPECT_EQ(flight.takeoffs, 1);
    // A jump of 2 from a resting height of about 0.5 peaks near 2.5.
    EXPECT_NEAR(flight.highest, 2.5f, 0.15f);
}

TEST(JumpPress, InMidAirTheControllerRefusesASecondJump) {
    MoveScene place;
    JumpInteraction& jump = AddPad(place, false);
    place.Simulate(0.5f);

    jump.HandleInteraction();
    // At 0.3 s of a flight of about 1.3 s the pet is still rising.
    place.Simulate(0.3f);
    jump.HandleInteraction();
    const Flight flight = Watch(place, 3.0f);
    // Watch starts with the pet already above the line, so its first frame counts the first jump
    // as the one take-off. A second jump in the air would show up as a higher peak, which the next
    // check rules out.
    EXPECT_EQ(flight.takeoffs, 1);
    EXPECT_LT(flight.highest, 2.65f);
}

// Built without a pet, so there is no controller to find. The search may fail on both presses but
// is reported once, and the sound must not depend on it.
TEST(JumpMissingController, WithoutAJumpControllerThePadSaysSoOnceAndStillPlaysItsSound) {
    MoveScene place(MoveScene::Parts{.pet = false});
    JumpInteraction& jump = AddPad(place, true);
    jump.InteractionAudio = "Click";
    place.Step();

    jump.HandleInteraction();
    jump.HandleInteraction();
    EXPECT_EQ(jump.Controller(), nullptr);
    EXPECT_EQ(place.Logs().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(place.Logs().Contains(LogLevel::Warning, "no RigidbodyFPSController"));
    EXPECT_TRUE(jump.audioSource);
}

}  // namespace
}  // namespace bw
