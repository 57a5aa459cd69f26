/*
 * Checks the travel templates in two ways: the parameterised test instantiates each one and
 * inspects its wiring, and the behaviour tests ride or drive some of them in a TravelScene. The
 * behaviour tests share one course: instantiate, let the scene settle for half a second, call
 * HandleInteraction, simulate, then check where the pet and the vehicle ended up. TravelScene's
 * ControlIsWithThePet closes each of them by confirming that joystick, camera and HUD are back
 * with the pet. Drive templates come without a stop button, so a test that needs one assigns the
 * scene's own.
 */
#include "TravelScene.h"

#include "interactions/CorvaneSplineInteraction.h"
#include "interactions/DisembarkCollider.h"
#include "interactions/DriveObjectInteraction.h"
#include "interactions/DriveToObjectInteraction.h"
#include "interactions/ItemInteract.h"
#include "interactions/RideObjectInteraction.h"
#include "interactions/SplineAnimator.h"
#include "level/Game.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/TouchButton.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/paths/Spline.h"
#include "platform/paths/WaypointPath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Instantiate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace bw {
namespace {

using test::TravelScene;

// `configured` receives the root of the new instance, and the component to inspect may sit on that
// root or on a named child.
struct TemplateCase {
    const char* path;
    std::function<bool(SceneObject&)> configured;
};

class TravelTemplate : public ::testing::TestWithParam<TemplateCase> {};

// The wiring is inspected before any simulation, so it is the template's own data that is judged
// and not what the components do later.
TEST_P(TravelTemplate, InstantiatesWithItsComponentsConfigured) {
    const TemplateCase& c = GetParam();
    TravelScene place;
    Result<SceneObject*> made = TryInstantiate(place.GetScene(), c.path);
    ASSERT_TRUE(made.Ok()) << made.Error();
    EXPECT_TRUE(c.configured(*made.Value()));
    // Running on for half a second gives the components time to update, since some faults show
    // only then.
    place.Simulate(0.5f);
    EXPECT_FALSE(place.place.context.Logs().Contains(LogLevel::Error, "")) << c.path;
}

// Shared by both ride kinds through the template parameter. A missing child or component makes
// `interaction` null and the result false, so a caller may use the child after `&&` without
// testing it again.
template <class Ride> bool RideReady(SceneObject& root, const char* rideName) {
    SceneObject* ride = root.FindChild(rideName);
    const Ride* interaction = ride ? ride->GetComponent<Ride>() : nullptr;
    return interaction && interaction->RideOnPoint && interaction->AutoCamPoint && interaction->AnimateSpline &&
           ride->Tag() == "RideObject" && ride->GetComponent<ItemInteract>();
}

// Takes the common DriveInteraction so that it serves both drive kinds. At rest the body must be
// kinematic, and the controller must point at the vehicle that was passed in, not at another
// object. The stop button has to be empty because it belongs to the scene's HUD, not to the
// template.
bool DriveReady(SceneObject& vehicle, const DriveInteraction* drive, const char* tag) {
    const RigidBody* body = vehicle.GetComponent<RigidBody>();
    return drive && drive->RideOnPoint && drive->DriveController.Get() == &vehicle && body && body->IsKinematic() &&
           drive->LimitSpeed > 0 && vehicle.Tag() == tag && !drive->ActionStopButton;
}

INSTANTIATE_TEST_SUITE_P(
    Props, TravelTemplate,
    ::testing::Values(TemplateCase{"props/travel/SwanBoat",
                                   [](SceneObject& o) {
                                       SceneObject* boat = o.FindChild("SwanBoat");
                                       // The boat is dereferenced only once RideReady has found a
                                       // child of the same name.
                                       return RideReady<RideObjectInteraction>(o, "SwanBoat") &&
                                              boat->GetComponent<SplineAnimator>()->spline;
                                   }},
                      TemplateCase{"props/travel/ToyTrain",
                                   [](SceneObject& o) {
                                       SceneObject* train = o.FindChild("ToyTrain");
                                       // This ride follows waypoints held on the train itself, so
                                       // the count guards against points lost from the template.
                                       return RideReady<CorvaneSplineInteraction>(o, "ToyTrain") &&
                                              train->GetComponent<WaypointPath>()->PointCount() == 4;
                                   }},
                      TemplateCase{"props/travel/ToyCar",
                                   [](SceneObject& o) {
                                       // The car's interaction sits on the template's root, so the
                                       // root is the vehicle.
                                       return DriveReady(o, o.GetComponent<DriveObjectInteraction>(), "DriveObject");
                                   }},
                      // The Farm's tractor is the toy car dressed by overrides: it must drive just the same.
                      TemplateCase{"farm/Tractor",
                                   [](SceneObject& o) {
                                       // The name, the seat and the tyre show that the overrides
                                       // were applied on top of a working car, not in place of it.
                                       return DriveReady(o, o.GetComponent<DriveObjectInteraction>(), "DriveObject") &&
                                              o.Name() == "Tractor" && o.FindChild("Seat") &&
                                              o.FindChild("FxBackTyreL");
                                   }},
                      // So is the Beach's buggy.
                      TemplateCase{"beach/Buggy",
                                   [](SceneObject& o) {
                                       return DriveReady(o, o.GetComponent<DriveObjectInteraction>(), "DriveObject") &&
                                              o.Name() == "BeachBuggy" && o.FindChild("Seat") &&
                                              o.FindChild("FxSurfboard");
                                   }},
                      TemplateCase{"props/travel/DeliveryCart",
                                   [](SceneObject& o) {
                                       SceneObject* cart = o.FindChild("DeliveryCart");
                                       const auto* drive =
                                           cart ? cart->GetComponent<DriveToObjectInteraction>() : nullptr;
                                       // The goal is reached through the interaction's own
                                       // reference, which proves the link as well as the object.
                                       const SceneObject* goal = drive ? drive->DriveToPoint.Get() : nullptr;
                                       // The wheels' clip is looked up by the name stored in the
                                       // interaction, so renaming either one alone fails this
                                       // case.
                                       const Animation* wheels = cart ? cart->GetComponent<Animation>() : nullptr;
                                       return DriveReady(*cart, drive, "DriveToObject") && goal &&
                                              goal->GetComponent<ItemInteract>() &&
                                              goal->GetComponent<Collider>()->IsTrigger() && wheels &&
                                              wheels->HasClip(drive->WheelAnimation);
                                   }},
                      TemplateCase{"props/travel/DisembarkZone",
                                   [](SceneObject& o) {
                                       return o.GetComponent<DisembarkCollider>() &&
                                              o.GetComponent<Collider>()->IsTrigger();
                                   }}),
    [](const auto& param) {
        std::string name = param.param.path;
        // Test names may not contain a slash, so the last part of the path is used:
        // "props/travel/SwanBoat" gives "SwanBoat". Without a slash, rfind returns npos, adding 1
        // wraps to 0, and the whole string is kept. Two paths with the same last part would clash.
        return name.substr(name.rfind('/') + 1);
    });

// The simulated ride lasts 3.0 + 9.2 = 12.2 seconds, just past the twelve after which it must have
// ended by itself. The first stretch catches the swan in motion, the second its stop.
TEST(TravelTemplateBehaviour, TheSwanGlidesRoundThePondWithThePetAndStopsAfterTwelveSeconds) {
    TravelScene place;
    SceneObject* pond = Instantiate(place.GetScene(), "props/travel/SwanBoat", glm::vec3(2.0f, 0.0f, 6.0f),
                                    glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(pond, nullptr);
    SceneObject& boat = *pond->FindChild("SwanBoat");
    place.Simulate(0.5f);
    // Taken after settling, so the later comparison is with the pet's resting place and not its
    // spawn point.
    const glm::vec3 boarded = place.pet->GetTransform().Position();
    const glm::vec3 moored = boat.GetTransform().Position();

    boat.GetComponent<RideObjectInteraction>()->HandleInteraction();
    place.Simulate(3.0f);
    EXPECT_GT(glm::distance(boat.GetTransform().Position(), moored), 1.0f);
    // On the swan the pet hangs under the boat itself, while on the train it hangs under the seat.
    EXPECT_EQ(place.pet->Parent(), &boat);

    place.Simulate(9.2f);
    EXPECT_TRUE(place.ControlIsWithThePet());
    EXPECT_LT(glm::distance(place.pet->GetTransform().Position(), boarded), 0.05f);
    const glm::vec3 stopped = boat.GetTransform().Position();
    // One more second tells a swan that has stopped from one that was merely passing this point.
    place.Simulate(1.0f);
    EXPECT_LT(glm::distance(boat.GetTransform().Position(), stopped), 1e-4f) << "the swan stops with the ride";
}

// Here the stretches add up to 3.0 + 12.2 = 15.2 seconds, just past the ride's fifteen.
TEST(TravelTemplateBehaviour, TheTrainRattlesRoundItsTrackForFifteenSeconds) {
    TravelScene place;
    SceneObject* track = Instantiate(place.GetScene(), "props/travel/ToyTrain", glm::vec3(6.0f, 0.0f, -8.0f),
                                     glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(track, nullptr);
    SceneObject& train = *track->FindChild("ToyTrain");
    place.Simulate(0.5f);
    const glm::vec3 parked = train.GetTransform().Position();

    train.GetComponent<CorvaneSplineInteraction>()->HandleInteraction();
    place.Simulate(3.0f);
    EXPECT_GT(glm::distance(train.GetTransform().Position(), parked), 3.0f);
    EXPECT_EQ(place.pet->Parent(), train.FindChild("Seat"));
    // Asserted before use, because the next line dereferences it.
    ASSERT_NE(train.GetComponent<AudioSource>(), nullptr);
    EXPECT_TRUE(train.GetComponent<AudioSource>()->IsPlaying());

    place.Simulate(12.2f);
    EXPECT_TRUE(place.ControlIsWithThePet());
    // The sound's component has to be gone after the ride, not just silent.
    EXPECT_EQ(train.GetComponent<AudioSource>(), nullptr);
}

TEST(TravelTemplateBehaviour, TheToyCarDrivesForwardAndStaysWhereItIsLeft) {
    TravelScene place;
    SceneObject* car = Instantiate(place.GetScene(), "props/travel/ToyCar", glm::vec3(3.0f, 0.0f, 0.0f),
                                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(car, nullptr);
    auto& drive = *car->GetComponent<DriveObjectInteraction>();
    // The template leaves these references empty, so the test joins the drive to the scene's HUD
    // before boarding.
    drive.ActionStopButton = place.stopButton;
    drive.JumpButton = place.jumpButton;
    drive.PunchButton = place.punchButton;
    place.Simulate(0.5f);
    const glm::vec3 boarded = place.pet->GetTransform().Position();

    drive.HandleInteraction();
    EXPECT_TRUE(car->FindChild("Exhaust")->ActiveSelf());
    // Full forward on the vertical axis with no turn, so the car should keep its x of 3 while z
    // grows.
    place.joystick->SetAxes(0.0f, 1.0f);
    place.Simulate(1.0f);
    place.joystick->SetAxes(0.0f, 0.0f);
    // One step with the stick released comes before the position is read, so the reading reflects
    // the idle stick.
    place.Step();
    const glm::vec3 driven = car->GetTransform().Position();
    // The car starts at z = 0 and drives for one second at 4 units a second, which gives about 4.
    EXPECT_NEAR(driven.z, 4.0f, 0.5f) << "4 units a second along +Z";
    EXPECT_NEAR(driven.x, 3.0f, 0.1f);
    // No step follows the press, so the checks below require the whole hand-back to happen within
    // the call.
    place.stopButton->Press();

    EXPECT_TRUE(place.ControlIsWithThePet());
    // The pet returns to where it boarded, while the car stays where it was driven.
    EXPECT_LT(glm::distance(place.pet->GetTransform().Position(), boarded), 1e-3f);
    EXPECT_LT(glm::distance(car->GetTransform().Position(), driven), 1e-3f);
    EXPECT_FALSE(car->FindChild("Exhaust")->ActiveSelf());
}

// Follows one delivery from boarding to payment, then boards again to show that the reward isn't
// repeated.
TEST(TravelTemplateBehaviour, TheDeliveryCartsWheelsFollowTheStickAndTheFlagPaysOnce) {
    TravelScene place;
    place.place.AddGame();
    SceneObject* run = Instantiate(place.GetScene(), "props/travel/DeliveryCart", glm::vec3(3.0f, 0.0f, 0.0f),
                                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(run, nullptr);
    SceneObject& cart = *run->FindChild("DeliveryCart");
    SceneObject& goal = *run->FindChild("DeliveryGoal");
    auto& drive = *cart.GetComponent<DriveToObjectInteraction>();
    drive.ActionStopButton = place.stopButton;
    drive.JumpButton = place.jumpButton;
    const Animation& wheels = *cart.GetComponent<Animation>();
    place.Simulate(0.5f);
    EXPECT_EQ(wheels.GetSpeed("CartWheels"), 0.0f);
    // The total is static, so the payment is measured as a difference and not as an absolute
    // value.
    const int scoreBefore = Game::TotalScore;

    drive.HandleInteraction();
    EXPECT_TRUE(cart.FindChild("DirectionArrow")->ActiveSelf());
    // Half back, idle and full forward should give clip speeds of -0.5, 0 and 1, so the sign and
    // the size of the stick both carry over.
    place.joystick->SetAxes(0.0f, -0.5f);
    place.Step(2);
    EXPECT_EQ(wheels.GetSpeed("CartWheels"), -0.5f);
    place.joystick->SetAxes(0.0f, 0.0f);
    place.Step(2);
    EXPECT_EQ(wheels.GetSpeed("CartWheels"), 0.0f);
    place.joystick->SetAxes(0.0f, 1.0f);
    place.Step(2);
    EXPECT_EQ(wheels.GetSpeed("CartWheels"), 1.0f);
    // Drives until the delivery ends the ride, for at most 360 steps. If the flag is never reached
    // the loop still ends, and the Delivered assertion reports it.
    for (int i = 0; i < 6 * 60 && drive.Driving(); ++i) place.Step();
    place.joystick->SetAxes(0.0f, 0.0f);

    ASSERT_TRUE(drive.Delivered());
    EXPECT_EQ(Game::TotalScore, scoreBefore + 40);
    EXPECT_FALSE(goal.ActiveSelf());
    // Losing its tag goes with the delivery: the cart no longer carries "DriveToObject", which the
    // template check requires of a fresh one.
    EXPECT_EQ(cart.Tag(), "Untagged");
    EXPECT_EQ(wheels.GetSpeed("CartWheels"), 0.0f);
    EXPECT_FALSE(cart.FindChild("DirectionArrow")->ActiveSelf());
    // Unlike the toy car's drive, a delivery leaves the pet at the cart and not where it boarded.
    EXPECT_LT(glm::distance(place.pet->GetTransform().Position(), cart.GetTransform().Position()), 0.1f);
    EXPECT_TRUE(place.ControlIsWithThePet());

    // A second attempt after the delivery must neither add to the score nor leave the pet attached
    // to the cart.
    drive.HandleInteraction();
    drive.Disembark();
    place.Simulate(0.5f);
    EXPECT_EQ(Game::TotalScore, scoreBefore + 40);
    EXPECT_EQ(place.pet->Parent(), nullptr);
}

// No stop button is wired or pressed here, so it is the zone that has to end the drive.
TEST(TravelTemplateBehaviour, TheDisembarkZoneEndsTheToyCarsDrive) {
    TravelScene place;
    SceneObject* car = Instantiate(place.GetScene(), "props/travel/ToyCar", glm::vec3(3.0f, 0.0f, 0.0f),
                                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(Instantiate(place.GetScene(), "props/travel/DisembarkZone", glm::vec3(3.0f, 0.0f, 6.0f),
                          glm::quat(1.0f, 0.0f, 0.0f, 0.0f)),
              nullptr);
    auto& drive = *car->GetComponent<DriveObjectInteraction>();
    place.Simulate(0.5f);

    drive.HandleInteraction();
    place.joystick->SetAxes(0.0f, 1.0f);
    // At 4 units a second, 240 steps would carry the car far past the zone at z = 6. A zone that
    // fails to react therefore leaves Driving true and fails the next check instead of looping
    // forever.
    for (int i = 0; i < 4 * 60 && drive.Driving(); ++i) place.Step();
    place.joystick->SetAxes(0.0f, 0.0f);

    EXPECT_FALSE(drive.Driving());
    // The tolerance accepts z from 2.5 to 4.5, short of the zone's centre.
    EXPECT_NEAR(car->GetTransform().Position().z, 3.5f, 1.0f) << "stopped at the mat's edge";
    EXPECT_TRUE(place.ControlIsWithThePet());
}

}  // namespace
}  // namespace bw
