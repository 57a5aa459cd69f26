/*
 * Sends the pet on timed rides and checks that it is seated, carried and put back where it boarded
 * with control restored. AddRide builds a ride along a curve or along waypoints, and the shared
 * rules run on both through RideInteraction. HandleInteraction starts a ride and simulating past
 * InteractTime ends it. Ride flags are set between AddRide and the first step, because the mover's
 * starting state is settled in that step. The other tests cover the path mover, sound, shaking,
 * the action button's lock and absent scene objects.
 */
#include "TravelScene.h"

#include "interactions/CorvaneSplineInteraction.h"
#include "interactions/RideObjectInteraction.h"
#include "interactions/ShakeEffect.h"
#include "interactions/SplineAnimator.h"
#include "pet/HandleObjectAction.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/FollowCamera.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/paths/WaypointPath.h"
#include "platform/physics/RigidBody.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace bw {
namespace {

using test::ProbeInteraction;
using test::TravelScene;

enum class RideKind { AlongCurve, AlongWaypoints };

std::string KindName(RideKind kind) { return kind == RideKind::AlongCurve ? "AlongCurve" : "AlongWaypoints"; }

// A ride object of the kind with its path mover (added first, disabled), a seat and a camera point.
RideInteraction& AddRide(TravelScene& place, RideKind kind, float interactTime = 8.0f) {
    SceneObject& ride = place.AddRide("Ride", glm::vec3(2.0f, 0.5f, 3.0f));
    // The ride faces 90 degrees while SettlePet turns the pet to 30, so a yaw check shows whether
    // the pet took the ride's heading or has its own back.
    ride.GetTransform().SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
    RideInteraction* interaction = nullptr;
    if (kind == RideKind::AlongCurve) {
        ride.AddComponent<SplineAnimator>().SetEnabled(false);
        interaction = &ride.AddComponent<RideObjectInteraction>();
    } else {
        WaypointPath& path = ride.AddComponent<WaypointPath>();
        // The path begins at the ride's own position and runs ten units along +Z.
        path.Points = {glm::vec3(2.0f, 0.5f, 3.0f), glm::vec3(2.0f, 0.5f, 13.0f)};
        path.SetEnabled(false);
        interaction = &ride.AddComponent<CorvaneSplineInteraction>();
    }
    interaction->RideOnPoint = ride.FindChild("Seat");
    // As a child of the ride, the camera point travels with it.
    interaction->AutoCamPoint = &place.place.Create("RideCamPoint", &ride);
    interaction->InteractTime = interactTime;
    return *interaction;
}

// The pet settles on the floor facing 30 degrees off +Z before it boards.
void SettlePet(TravelScene& place) {
    place.pet->GetTransform().SetEulerAngles(glm::vec3(0.0f, 30.0f, 0.0f));
    // Gives the pet time to come to rest, so the pose a test records next is one it can be put
    // back to within 0.05.
    place.Simulate(0.5f);
}

float YawOf(const SceneObject& object) { return object.GetTransform().EulerAngles().y; }

class RideKinds : public ::testing::TestWithParam<RideKind> {};

TEST_P(RideKinds, CarriesThePetForInteractTimeThenPutsItBackAsItBoarded) {
    TravelScene place;
    RideInteraction& ride = AddRide(place, GetParam());
    SettlePet(place);
    const glm::vec3 boarded = place.pet->GetTransform().Position();
    const float boardedYaw = YawOf(*place.pet);

    ride.HandleInteraction();
    SceneObject& seat = *ride.RideOnPoint.Get();
    // The curve ride parents the pet to the ride object itself and the waypoint ride to the seat.
    // Either way the pet must sit at the seat's position.
    SceneObject* expectedParent = GetParam() == RideKind::AlongCurve ? &ride.Object() : &seat;
    EXPECT_EQ(place.pet->Parent(), expectedParent);
    EXPECT_TRUE(place.pet->GetComponent<RigidBody>()->IsKinematic());
    EXPECT_NEAR(glm::distance(place.pet->GetTransform().Position(), seat.GetTransform().Position()), 0.0f, 1e-4f);
    EXPECT_NEAR(YawOf(*place.pet), 90.0f, 0.01f);
    EXPECT_EQ(place.camera->Target.Get(), ride.AutoCamPoint.Get());
    EXPECT_FALSE(place.shadow->ActiveSelf());

    // Moving the ride by hand from x = 2 to x = 6 separates the seat from the boarding place.
    // Being carried along and being put back then give different positions.
    ride.Object().GetTransform().SetPosition(glm::vec3(6.0f, 0.5f, 3.0f));
    // 7.8 seconds falls just short of the InteractTime of 8, and the further 0.3 seconds takes the
    // total to 8.1, so the two checks bracket the end.
    place.Simulate(7.8f);
    EXPECT_TRUE(ride.Riding());
    EXPECT_NEAR(glm::distance(place.pet->GetTransform().Position(), seat.GetTransform().Position()), 0.0f, 1e-3f)
        << "the pet moves with the ride";

    place.Simulate(0.3f);
    EXPECT_FALSE(ride.Riding());
    EXPECT_TRUE(place.ControlIsWithThePet());
    EXPECT_LT(glm::distance(place.pet->GetTransform().Position(), boarded), 0.05f);
    EXPECT_NEAR(YawOf(*place.pet), boardedYaw, 0.5f);
}

TEST_P(RideKinds, IgnoresASecondPressWhileUnderWay) {
    TravelScene place;
    RideInteraction& ride = AddRide(place, GetParam());
    ProbeInteraction& next = place.place.Create("Next").AddComponent<ProbeInteraction>();
    ride.FollowOnInteraction = &next;
    SettlePet(place);
    const glm::vec3 boarded = place.pet->GetTransform().Position();

    ride.HandleInteraction();
    // The ride is moved before the second press, so a boarding pose recorded again would be in the
    // wrong place and fail the last check.
    ride.Object().GetTransform().SetPosition(glm::vec3(6.0f, 0.5f, 3.0f));
    place.Simulate(1.0f);
    ride.HandleInteraction();
    // The total is 8.2 seconds. A timer restarted by the second press would run until 9, and the
    // ride would still be under way here.
    place.Simulate(7.2f);

    EXPECT_FALSE(ride.Riding()) << "the ride still ends InteractTime after the first press";
    EXPECT_EQ(next.Runs, 1);
    EXPECT_TRUE(place.ControlIsWithThePet());
    EXPECT_LT(glm::distance(place.pet->GetTransform().Position(), boarded), 0.05f) << "boarding pose kept";
}

TEST_P(RideKinds, ReturnToStartWithoutARideDoesNothing) {
    TravelScene place;
    RideInteraction& ride = AddRide(place, GetParam());
    ProbeInteraction& next = place.place.Create("Next").AddComponent<ProbeInteraction>();
    ride.FollowOnInteraction = &next;
    SettlePet(place);
    const glm::vec3 before = place.pet->GetTransform().Position();

    ride.ReturnToStart();
    place.Step();

    EXPECT_EQ(next.Runs, 0);
    EXPECT_LT(glm::distance(place.pet->GetTransform().Position(), before), 0.01f);
    EXPECT_TRUE(place.ControlIsWithThePet());
}

TEST_P(RideKinds, DestroyingTheRideUnderWaySetsThePetDownInsteadOfTakingItAlong) {
    TravelScene place;
    RideInteraction& ride = AddRide(place, GetParam());
    SettlePet(place);
    const glm::vec3 boarded = place.pet->GetTransform().Position();
    ride.HandleInteraction();
    place.Simulate(1.0f);
    // The pet hangs below the ride in the hierarchy, directly or through the seat, so it must be
    // detached before the ride is destroyed. The Ref shows whether it survived.
    Ref<SceneObject> pet = place.pet;

    place.GetScene().Destroy(ride.Object());
    place.Step();

    ASSERT_NE(pet.Get(), nullptr) << "the pet went with the ride";
    EXPECT_EQ(place.GetScene().Find("Ride"), nullptr);
    EXPECT_TRUE(place.ControlIsWithThePet());
    EXPECT_LT(glm::distance(pet->GetTransform().Position(), boarded), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Rides, RideKinds, ::testing::Values(RideKind::AlongCurve, RideKind::AlongWaypoints),
                         [](const auto& param) { return KindName(param.param); });

struct PathCase {
    const char* name;
    RideKind kind;
    bool startWithPath;
    bool animateSpline;
    bool stopOnFinish;
    // Whether the mover is enabled after the first step, during the ride, and once the ride's two
    // seconds are over.
    bool atStart, whileRiding, afterwards;
};

class RidePathMover : public ::testing::TestWithParam<PathCase> {};

TEST_P(RidePathMover, RunsAsTheRideFlagsSay) {
    const PathCase& c = GetParam();
    TravelScene place;
    RideInteraction& ride = AddRide(place, c.kind, 2.0f);
    ride.StartWithAnimtedSpline = c.startWithPath;
    ride.AnimateSpline = c.animateSpline;
    ride.StopSplineOnFinish = c.stopOnFinish;
    // Both branches are cast to Component because the conditional operator cannot join two
    // unrelated pointer types, and the test needs only Enabled().
    Component* mover = c.kind == RideKind::AlongCurve ? static_cast<Component*>(ride.GetComponent<SplineAnimator>())
                                                      : static_cast<Component*>(ride.GetComponent<WaypointPath>());
    place.Step();
    EXPECT_EQ(mover->Enabled(), c.atStart);
    ride.HandleInteraction();
    place.Step();
    EXPECT_EQ(mover->Enabled(), c.whileRiding);
    place.Simulate(2.1f);
    EXPECT_EQ(mover->Enabled(), c.afterwards);
}

// The third case has the mover running before boarding and AnimateSpline off. StopSplineOnFinish
// must still stop it, even though the ride was not what started it.
INSTANTIATE_TEST_SUITE_P(Rides, RidePathMover,
                         ::testing::Values(PathCase{"CurveStartsWithTheRideAndStopsAtItsEnd", RideKind::AlongCurve,
                                                    false, true, true, false, true, false},
                                           PathCase{"CurveKeepsRunningWithoutStopOnFinish", RideKind::AlongCurve, false,
                                                    true, false, false, true, true},
                                           PathCase{"CurveRunningFromTheStartStopsAtTheRidesEnd", RideKind::AlongCurve,
                                                    true, false, true, true, true, false},
                                           PathCase{"WaypointsStayStillWithoutAnimateSpline", RideKind::AlongWaypoints,
                                                    false, false, true, false, false, false},
                                           PathCase{"WaypointsStartWithTheRideAndStopAtItsEnd",
                                                    RideKind::AlongWaypoints, false, true, true, false, true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(RideSound, TheWaypointRidePlaysItsSoundUntilTheEndAndThenClearsTheSparkle) {
    TravelScene place;
    RideInteraction& ride = AddRide(place, RideKind::AlongWaypoints, 3.0f);
    ride.InteractionAudio = "Splash";
    ride.LoopAudio = true;
    ride.HandleInteraction();
    place.Step();
    const AudioSource* source = ride.GetComponent<AudioSource>();
    // The source exists only for the length of the ride: boarding adds it and the end removes it,
    // which the null check further down confirms.
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NE(ride.Object().FindChild(Interaction::SparkleName), nullptr);

    place.Simulate(3.1f);
    EXPECT_EQ(ride.GetComponent<AudioSource>(), nullptr);
    EXPECT_EQ(ride.Object().FindChild(Interaction::SparkleName), nullptr);
}

TEST(RideSound, TheCurveRideIsSilentAndClearsTheSparkleOnBoarding) {
    TravelScene place;
    RideInteraction& ride = AddRide(place, RideKind::AlongCurve, 3.0f);
    ride.InteractionAudio = "Splash";
    ride.HandleInteraction();
    place.Step();
    // A sound name is set, yet no source appears, so on a curve ride InteractionAudio has no
    // effect.
    EXPECT_EQ(ride.GetComponent<AudioSource>(), nullptr);
    EXPECT_EQ(ride.Object().FindChild(Interaction::SparkleName), nullptr);
}

// Degrees between the object's rotation and `rest`.
float DegreesFrom(const SceneObject& object, const glm::quat& rest) {
    // The w of the relative rotation is the cosine of half its angle, so about 0.9962 gives 5
    // degrees and doubles to 10. The absolute value is needed because a quaternion and its
    // negative are the same rotation, and the cap at 1 keeps rounding from pushing acos into NaN.
    const glm::quat delta = glm::inverse(rest) * object.GetTransform().Rotation();
    return glm::degrees(2.0f * std::acos(std::fmin(1.0f, std::fabs(delta.w))));
}

TEST(RideShake, SwingsTheRideAboutItsRightAxisAndSettlesToRestAfterFiveSeconds) {
    TravelScene place;
    RideInteraction& ride = AddRide(place, RideKind::AlongCurve, 10.0f);
    ride.RandomShake = true;
    place.Step();
    const glm::quat rest = ride.Object().GetTransform().Rotation();
    // With a smaller amplitude the swing could not exceed one degree, and the check on `early`
    // would mean nothing.
    ASSERT_GT(ShakeEffect::Amplitude(), 1.0f);

    ride.HandleInteraction();
    float early = 0.0f;
    for (int i = 0; i < 60; ++i) {
        place.Step();
        // The largest deviation over a second is kept because a swing passes through rest, where a
        // single sample could read almost zero.
        early = std::fmax(early, DegreesFrom(ride.Object(), rest));
        // A turn about the right axis leaves that axis where it was, so its dot product with the
        // resting one stays at 1.
        const glm::vec3 right = ride.Object().GetTransform().Right();
        EXPECT_NEAR(glm::dot(right, rest * glm::vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-3f) << "turns about its right axis";
    }
    EXPECT_GT(early, 1.0f);

    // Brings the total to 5.1 seconds, just past the shaking, while the ride itself still runs
    // towards its InteractTime of 10.
    place.Simulate(4.1f);
    float late = 0.0f;
    for (int i = 0; i < 60; ++i) {
        place.Step();
        late = std::fmax(late, DegreesFrom(ride.Object(), rest));
    }
    EXPECT_LT(late, 0.05f);
}

TEST(RideShake, TheAmplitudeIsTheSameOnEveryRide) {
    const float first = ShakeEffect::Amplitude();
    EXPECT_EQ(ShakeEffect::Amplitude(), first);
    EXPECT_GT(first, 0.0f);
    // The upper bound works out at 150.
    EXPECT_LE(first, 50.0f * 50.0f * 0.3f * 0.2f);
}

TEST(RideLock, TheActionButtonLocksTheControlsForTheWaypointRidesInteractTime) {
    TravelScene place;
    RideInteraction& waypoints = AddRide(place, RideKind::AlongWaypoints, 8.0f);
    RideObjectInteraction& curve = waypoints.Object().AddComponent<RideObjectInteraction>();
    // Both ride types sit on one object with different times, so the moment of release shows which
    // of them sets the lock.
    curve.InteractTime = 12.0f;
    waypoints.Object().SetTag(std::string(HandleObjectAction::RideOnTag));
    HandleObjectAction& action = place.pet->AddComponent<HandleObjectAction>();
    place.Step();
    // The target is assigned directly, so the pet need not walk up to the ride.
    action.CurrentActionObject = &waypoints.Object();

    action.HandleAction();
    place.Simulate(0.5f);
    EXPECT_TRUE(action.hidingAction);
    EXPECT_TRUE(waypoints.Riding());
    place.Simulate(7.3f);
    EXPECT_TRUE(action.hidingAction);
    // The lock still holds at 7.8 seconds and is gone at 8.2. Had the curve ride's 12 seconds been
    // used, it would still be on.
    place.Simulate(0.4f);
    EXPECT_FALSE(action.hidingAction);
    EXPECT_TRUE(place.joystick->Enabled());
    EXPECT_FALSE(waypoints.Riding());
    EXPECT_TRUE(place.ControlIsWithThePet());
}

TEST(RideMissingParts, RidesWithoutShadowCameraRigOrJoystickAndSaysSoOnce) {
    TravelScene place;
    RideInteraction& ride = AddRide(place, RideKind::AlongCurve, 2.0f);
    place.GetScene().DestroyImmediate(*place.shadow);
    place.GetScene().DestroyImmediate(place.camera->Object());
    place.GetScene().DestroyImmediate(place.joystick->Object());
    place.shadow = nullptr;
    place.Step();

    // The second round repeats the lookups that failed in the first, yet the total must stay at
    // one warning. That one is for the shadow; the absent camera and joystick add none.
    for (int round = 0; round < 2; ++round) {
        ride.HandleInteraction();
        place.Step();
        EXPECT_EQ(place.pet->Parent(), &ride.Object());
        place.Simulate(2.1f);
        EXPECT_EQ(place.pet->Parent(), nullptr);
        EXPECT_FALSE(place.pet->GetComponent<RigidBody>()->IsKinematic());
    }
    EXPECT_EQ(place.place.context.Logs().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(place.place.context.Logs().Contains(LogLevel::Warning, "ShadowFollow"));
}

TEST(RideMissingParts, WithoutThePetRootNothingHappens) {
    TravelScene place;
    RideInteraction& ride = AddRide(place, RideKind::AlongWaypoints, 2.0f);
    ProbeInteraction& next = place.place.Create("Next").AddComponent<ProbeInteraction>();
    ride.FollowOnInteraction = &next;
    // The pet goes before the press, so there is nobody to board.
    place.GetScene().DestroyImmediate(*place.pet);
    place.pet = nullptr;

    ride.HandleInteraction();
    // Longer than the InteractTime of 2, so a timer started by mistake would have run the
    // follow-on by now.
    place.Simulate(2.5f);
    EXPECT_FALSE(ride.Riding());
    EXPECT_EQ(next.Runs, 0);
    EXPECT_TRUE(place.place.context.Logs().Contains(LogLevel::Warning, "CharController"));
}

}  // namespace
}  // namespace bw
