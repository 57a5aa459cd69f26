/*
 * Boards a pet onto a vehicle, steers it with the joystick and checks where control, parenting,
 * camera and HUD buttons go during the drive and after it. AddDrive builds either kind of vehicle,
 * and the shared rules run on both through the DriveInteraction base. Tests adjust fields after
 * AddDrive, step the scene and then call HandleInteraction to board. A drive ends by the stop
 * button, a trigger volume, the goal, a direct Disembark or the destruction of the vehicle. The
 * last tests cover what one kind does alone, such as switching EnabledObjects or delivering to a
 * goal.
 */
#include "TravelScene.h"

#include "interactions/DisembarkCollider.h"
#include "interactions/DriveObjectInteraction.h"
#include "interactions/DriveToObjectInteraction.h"
#include "interactions/ItemInteract.h"
#include "pet/JoystickEventAnimator.h"
#include "platform/camera/FollowCamera.h"
#include "platform/input/TouchButton.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

using test::ProbeInteraction;
using test::TravelScene;

// A drive puts these into the joystick's MoveSpeed and TurnSpeed. The turn limit is set on the
// DriveTo kind alone, so a Drive is expected to keep TravelScene::cTurnSpeed.
constexpr float cLimitSpeed = 5.0f;
constexpr float cLimitTurnSpeed = 60.0f;

enum class DriveKind { Drive, DriveTo };

std::string KindName(DriveKind kind) { return kind == DriveKind::Drive ? "Drive" : "DriveTo"; }

// A vehicle at the origin facing +Z, driven with the HUD's buttons and its own exhaust; a delivery vehicle's goal
// lies far ahead unless a test moves it.
DriveInteraction& AddDrive(TravelScene& place, DriveKind kind, bool stopButton = true) {
    SceneObject& vehicle = place.AddVehicle("Vehicle", glm::vec3(0.0f, 0.3f, 0.0f));
    // Parented to the vehicle so that tests can get it back by name with FindChild.
    SceneObject& exhaust = place.place.Create("Exhaust", &vehicle);
    DriveInteraction* drive = nullptr;
    if (kind == DriveKind::Drive) {
        vehicle.SetTag("DriveObject");
        auto& own = vehicle.AddComponent<DriveObjectInteraction>();
        own.PunchButton = place.punchButton;
        drive = &own;
    } else {
        vehicle.SetTag("DriveToObject");
        auto& own = vehicle.AddComponent<DriveToObjectInteraction>();
        // A distance of 40 keeps the goal out of reach of the short drives here, which cover about
        // 15 units in three seconds at a speed of 5. The trip therefore cannot end by delivery
        // while another exit is being tested.
        SceneObject& goal = place.AddTriggerBox("Goal", glm::vec3(0.0f, 1.5f, 40.0f));
        goal.AddComponent<ItemInteract>().CollisionScore = 40;
        own.DriveToPoint = goal;
        own.LimitTurnSpeed = cLimitTurnSpeed;
        drive = &own;
    }
    drive->RideOnPoint = vehicle.FindChild("Seat");
    drive->AutoCamPoint = &place.place.Create("CamPoint", &vehicle);
    drive->DriveController = vehicle;
    drive->JumpButton = place.jumpButton;
    drive->DriveParticles = exhaust;
    drive->LimitSpeed = cLimitSpeed;
    // Without this assignment the drive has no stop button to show, and something else has to end
    // it.
    if (stopButton) drive->ActionStopButton = place.stopButton;
    return *drive;
}

// Steps until the drive is over (at most `seconds`).
void StepUntilOff(TravelScene& place, const DriveInteraction& drive, float seconds) {
    // Counts 60 frames to a simulated second, so 3.0 allows 180 steps. Running out of frames is
    // not reported, so the caller has to check afterwards that the drive really ended.
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int i = 0; i < frames && drive.Driving(); ++i) place.Step();
}

enum class Exit { StopButton, DisembarkVolume, DisembarkVolumeWithoutStopButton, SecondPressThenStopButton };

struct ExitCase {
    DriveKind kind;
    Exit exit;
};

std::string ExitName(Exit exit) {
    switch (exit) {
        case Exit::StopButton: return "StopButton";
        case Exit::DisembarkVolume: return "DisembarkVolume";
        case Exit::DisembarkVolumeWithoutStopButton: return "DisembarkVolumeWithoutStopButton";
        default: return "SecondPressThenStopButton";
    }
}

class DriveExits : public ::testing::TestWithParam<ExitCase> {};

TEST_P(DriveExits, HandTheControlsToTheVehicleAndBackToThePet) {
    const ExitCase& c = GetParam();
    TravelScene place;
    // This exit leaves the button unassigned, which shows that a disembark volume can end a drive
    // without it.
    const bool stopButton = c.exit != Exit::DisembarkVolumeWithoutStopButton;
    DriveInteraction& drive = AddDrive(place, c.kind, stopButton);
    SceneObject& vehicle = drive.Object();
    const bool byVolume = c.exit == Exit::DisembarkVolume || c.exit == Exit::DisembarkVolumeWithoutStopButton;
    // The box stands on the vehicle's straight path, six units ahead. At a speed of 5 it is
    // reached well inside the three seconds that StepUntilOff allows.
    if (byVolume) place.AddTriggerBox("Parking", glm::vec3(0.0f, 1.5f, 6.0f)).AddComponent<DisembarkCollider>();
    // The pet has to come to rest before its position is taken, because a Drive must later put it
    // back within 0.1 of this point.
    place.Simulate(0.5f);
    const glm::vec3 boarded = place.pet->GetTransform().Position();

    drive.HandleInteraction();
    place.joystick->SetAxes(0.0f, 1.0f);
    place.Simulate(0.5f);

    ASSERT_TRUE(drive.Driving());
    EXPECT_EQ(place.pet->Parent(), &vehicle);
    // The two bodies swap roles: the pet turns kinematic and is carried by its parent, while the
    // vehicle stops being kinematic so that it can be driven. After the exit both are expected to
    // be back as before.
    EXPECT_TRUE(place.pet->GetComponent<RigidBody>()->IsKinematic());
    EXPECT_EQ(place.joystick->HorizontalTarget.Get(), &vehicle);
    EXPECT_EQ(place.joystick->VerticalTarget.Get(), &vehicle);
    EXPECT_EQ(place.joystick->MoveSpeed, cLimitSpeed);
    EXPECT_EQ(place.joystick->TurnSpeed, c.kind == DriveKind::DriveTo ? cLimitTurnSpeed : TravelScene::cTurnSpeed);
    EXPECT_FALSE(vehicle.GetComponent<RigidBody>()->IsKinematic());
    EXPECT_GT(vehicle.GetTransform().Position().z, 1.5f) << "the stick drives the vehicle forward";
    EXPECT_FALSE(place.jumpButton->ActiveSelf());
    // AddDrive gives a PunchButton to the Drive kind alone, so a DriveTo leaves that button
    // showing.
    EXPECT_EQ(place.punchButton->ActiveSelf(), c.kind == DriveKind::DriveTo);
    EXPECT_EQ(place.stopButton->Object().ActiveSelf(), stopButton);
    if (stopButton) {
        EXPECT_EQ(place.stopButton->Receiver.Get(), &vehicle);
    }
    EXPECT_FALSE(place.pet->GetComponent<JoystickEventAnimator>()->Enabled());
    EXPECT_FALSE(place.shadow->ActiveSelf());
    EXPECT_TRUE(vehicle.FindChild("Exhaust")->ActiveSelf());
    EXPECT_EQ(place.camera->Target.Get(), drive.AutoCamPoint.Get());

    if (c.exit == Exit::SecondPressThenStopButton) {
        // The second press must not board again. If the boarding pose were recorded anew here, it
        // would come from the moving vehicle, and the distance check at the end would fail for a
        // Drive.
        drive.HandleInteraction();
        place.Step();
    }
    if (byVolume) {
        StepUntilOff(place, drive, 3.0f);
    } else {
        place.joystick->SetAxes(0.0f, 0.0f);
        place.Step();
        // Pressing ends the drive at once, so the checks below follow without another step.
        place.stopButton->Press();
    }

    EXPECT_FALSE(drive.Driving());
    EXPECT_TRUE(place.ControlIsWithThePet());
    EXPECT_TRUE(vehicle.GetComponent<RigidBody>()->IsKinematic());
    EXPECT_FALSE(vehicle.FindChild("Exhaust")->ActiveSelf());
    const glm::vec3 petAt = place.pet->GetTransform().Position();
    // The vehicle has moved more than 1.5 units by now, so the boarding place and the vehicle's
    // place are clearly apart and the two outcomes cannot be confused.
    if (c.kind == DriveKind::Drive) {
        EXPECT_LT(glm::distance(petAt, boarded), 0.1f) << "the pet gets off where it got on";
    } else {
        EXPECT_LT(glm::distance(petAt, vehicle.GetTransform().Position()), 0.1f) << "set down at the vehicle";
    }
}

INSTANTIATE_TEST_SUITE_P(Drives, DriveExits,
                         ::testing::Values(ExitCase{DriveKind::Drive, Exit::StopButton},
                                           ExitCase{DriveKind::Drive, Exit::DisembarkVolume},
                                           ExitCase{DriveKind::Drive, Exit::DisembarkVolumeWithoutStopButton},
                                           ExitCase{DriveKind::Drive, Exit::SecondPressThenStopButton},
                                           ExitCase{DriveKind::DriveTo, Exit::StopButton},
                                           ExitCase{DriveKind::DriveTo, Exit::DisembarkVolume},
                                           ExitCase{DriveKind::DriveTo, Exit::DisembarkVolumeWithoutStopButton},
                                           ExitCase{DriveKind::DriveTo, Exit::SecondPressThenStopButton}),
                         [](const auto& param) {
                             // Builds names such as DriveByStopButton. GoogleTest needs them to be
                             // unique within the suite and made of letters, digits and
                             // underscores.
                             return KindName(param.param.kind) + "By" + ExitName(param.param.exit);
                         });

class DriveKinds : public ::testing::TestWithParam<DriveKind> {};

TEST_P(DriveKinds, DestroyingTheVehicleWhileDrivingLetsThePetOutFirst) {
    TravelScene place;
    DriveInteraction& drive = AddDrive(place, GetParam());
    place.Simulate(0.5f);
    drive.HandleInteraction();
    place.joystick->SetAxes(0.0f, 1.0f);
    place.Simulate(0.5f);
    ASSERT_TRUE(drive.Driving());
    // The Ref tells a living pet from a destroyed one. The pet is a child of the vehicle at this
    // point and would be destroyed with it unless it is detached first.
    Ref<SceneObject> pet = place.pet;

    place.GetScene().Destroy(drive.Object());
    place.Step();

    ASSERT_NE(pet.Get(), nullptr) << "the pet went with the vehicle";
    EXPECT_EQ(place.GetScene().Find("Vehicle"), nullptr);
    EXPECT_TRUE(place.ControlIsWithThePet());
}

TEST_P(DriveKinds, ZeroLimitsLeaveTheJoystickSpeedsUntouched) {
    TravelScene place;
    DriveInteraction& drive = AddDrive(place, GetParam());
    drive.LimitSpeed = 0.0f;
    // The turn limit exists on the DriveTo kind alone; for a Drive the lookup gives null and there
    // is nothing to clear.
    if (auto* driveTo = drive.GetComponent<DriveToObjectInteraction>()) driveTo->LimitTurnSpeed = 0.0f;
    place.Step();

    drive.HandleInteraction();
    place.Simulate(0.2f);
    EXPECT_EQ(place.joystick->MoveSpeed, TravelScene::cMoveSpeed);
    EXPECT_EQ(place.joystick->TurnSpeed, TravelScene::cTurnSpeed);
    place.joystick->MoveSpeed = 7.0f;  // whatever the joystick holds at the end is left alone
    // With a zero limit boarding changed no speed, so getting off has none to restore. Writing
    // back a speed saved at boarding would replace the 7 with cMoveSpeed.
    drive.Disembark();
    EXPECT_EQ(place.joystick->MoveSpeed, 7.0f);
    EXPECT_EQ(place.joystick->TurnSpeed, TravelScene::cTurnSpeed);
}

TEST_P(DriveKinds, DisembarkWithoutADriveDoesNothing) {
    TravelScene place;
    DriveInteraction& drive = AddDrive(place, GetParam());
    ProbeInteraction& next = place.place.Create("Next").AddComponent<ProbeInteraction>();
    drive.FollowOnInteraction = &next;
    place.Simulate(0.5f);
    const glm::vec3 before = place.pet->GetTransform().Position();
    const std::string tag = drive.Object().Tag();

    drive.Disembark();
    place.Step();

    EXPECT_EQ(next.Runs, 0);
    EXPECT_LT(glm::distance(place.pet->GetTransform().Position(), before), 0.01f);
    // A finished delivery changes the tag to "Untagged", so an unchanged tag shows that the idle
    // call was not taken for the end of a trip.
    EXPECT_EQ(drive.Object().Tag(), tag);
    EXPECT_TRUE(place.ControlIsWithThePet());
    if (auto* driveTo = drive.GetComponent<DriveToObjectInteraction>()) {
        EXPECT_FALSE(driveTo->DriveToPoint->GetComponent<ItemInteract>()->Interacted);
    }
    drive.HandleInteraction();
    EXPECT_TRUE(drive.Driving()) << "the vehicle can still be boarded";
}

TEST_P(DriveKinds, ASecondDisembarkDoesNotRunTheFollowOnAgain) {
    TravelScene place;
    DriveInteraction& drive = AddDrive(place, GetParam());
    ProbeInteraction& next = place.place.Create("Next").AddComponent<ProbeInteraction>();
    drive.FollowOnInteraction = &next;
    place.Step();
    drive.HandleInteraction();
    place.Simulate(0.2f);

    drive.Disembark();
    // No step lies between the two calls, so the first must mark the drive as over immediately,
    // not on the next frame.
    drive.Disembark();
    place.Step();
    EXPECT_EQ(next.Runs, 1);
    EXPECT_TRUE(place.ControlIsWithThePet());
}

TEST_P(DriveKinds, MissingSceneObjectsAreSkippedWithOneLineEach) {
    TravelScene place;
    DriveInteraction& drive = AddDrive(place, GetParam(), false);
    drive.JumpButton.Reset();
    // These objects go before the first step, so the drive never gets to run with them present.
    // The jump and stop buttons are unset as well, which must not add warnings.
    place.GetScene().DestroyImmediate(*place.shadow);
    place.GetScene().DestroyImmediate(place.camera->Object());
    place.GetScene().DestroyImmediate(place.joystick->Object());
    place.Step();

    drive.HandleInteraction();
    place.Simulate(0.2f);
    EXPECT_EQ(place.pet->Parent(), &drive.Object());
    drive.Disembark();
    place.Step();
    // The second round meets the same gaps again, and the warning count below must not grow
    // because of it.
    drive.HandleInteraction();
    drive.Disembark();

    EXPECT_EQ(place.pet->Parent(), nullptr);
    EXPECT_FALSE(place.pet->GetComponent<RigidBody>()->IsKinematic());
    const LogCapture& logs = place.place.context.Logs();
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Move_Turn_Joystick"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "ShadowFollow"));
    // A Drive warns about the joystick and the shadow. A DriveTo also looks for the message label,
    // which makes three. The absent camera adds no warning.
    EXPECT_EQ(logs.Count(LogLevel::Warning), GetParam() == DriveKind::DriveTo ? 3u : 2u) << "GameTalkText too";
}

INSTANTIATE_TEST_SUITE_P(Drives, DriveKinds, ::testing::Values(DriveKind::Drive, DriveKind::DriveTo),
                         [](const auto& param) { return KindName(param.param); });

struct ReturnCase {
    const char* name;
    bool returnToPosition;
};

class DriveReturn : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(DriveReturn, TheVehicleStaysWhereDrivenUnlessItReturnsAndThePetGetsOffWhereItBoarded) {
    TravelScene place;
    DriveInteraction& drive = AddDrive(place, DriveKind::Drive);
    drive.ReturnDriveObjectToPosition = GetParam().returnToPosition;
    place.Simulate(0.5f);
    const glm::vec3 boarded = place.pet->GetTransform().Position();
    // This reference follows the live transform, which is why the parked and driven positions are
    // copied out at their own moments.
    const Transform& vehicle = drive.Object().GetTransform();
    const glm::vec3 parked = vehicle.Position();

    drive.HandleInteraction();
    // Half a turn on the stick changes the heading too, so both position and yaw have something to
    // return from.
    place.joystick->SetAxes(0.5f, 1.0f);
    place.Simulate(0.8f);
    place.joystick->SetAxes(0.0f, 0.0f);
    // The vehicle must have stopped before its pose is sampled, as the 1e-3 tolerance leaves no
    // room for movement between here and the button press.
    place.Step();
    const glm::vec3 driven = vehicle.Position();
    const float drivenYaw = vehicle.EulerAngles().y;
    ASSERT_GT(glm::distance(driven, parked), 2.0f);
    place.stopButton->Press();

    if (GetParam().returnToPosition) {
        EXPECT_LT(glm::distance(vehicle.Position(), parked), 1e-3f);
        EXPECT_NEAR(vehicle.EulerAngles().y, 0.0f, 0.01f);
    } else {
        EXPECT_LT(glm::distance(vehicle.Position(), driven), 1e-3f);
        EXPECT_NEAR(vehicle.EulerAngles().y, drivenYaw, 0.01f);
    }
    EXPECT_LT(glm::distance(place.pet->GetTransform().Position(), boarded), 1e-3f);
    EXPECT_TRUE(place.ControlIsWithThePet());
}

INSTANTIATE_TEST_SUITE_P(Drives, DriveReturn,
                         ::testing::Values(ReturnCase{"StaysWhereDriven", false}, ReturnCase{"GoesBack", true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DriveEnabledObjects, TheirBehavioursRunOnlyWhileDriving) {
    TravelScene place;
    // The cast holds because AddDrive creates exactly this type for DriveKind::Drive.
    auto& drive = static_cast<DriveObjectInteraction&>(AddDrive(place, DriveKind::Drive));
    SceneObject& horn = place.place.Create("Horn");
    ProbeInteraction& behaviour = horn.AddComponent<ProbeInteraction>();
    RigidBody& body = horn.AddComponent<RigidBody>();
    drive.EnabledObjects = {horn};
    // This first step is what turns the listed object's behaviour off. Boarding and getting off
    // then switch it at once, with no step in between.
    place.Step();
    EXPECT_FALSE(behaviour.Enabled());

    drive.HandleInteraction();
    EXPECT_TRUE(behaviour.Enabled());
    drive.Disembark();
    EXPECT_FALSE(behaviour.Enabled());
    EXPECT_TRUE(body.Enabled()) << "engine parts are left alone";
}

TEST(DriveTo, ReachingTheGoalScoresOnceSetsThePetDownAtTheVehicleAndEndsTheTrip) {
    TravelScene place;
    auto& drive = static_cast<DriveToObjectInteraction&>(AddDrive(place, DriveKind::DriveTo));
    SceneObject& goal = *drive.DriveToPoint.Get();
    // Brings the goal from z = 40 to z = 6, which a few seconds of driving can reach.
    goal.GetTransform().SetPosition(glm::vec3(0.0f, 1.5f, 6.0f));
    ProbeInteraction& next = place.place.Create("Next").AddComponent<ProbeInteraction>();
    drive.FollowOnInteraction = &next;
    place.Step();

    drive.HandleInteraction();
    place.joystick->SetAxes(0.0f, 1.0f);
    StepUntilOff(place, drive, 3.0f);
    place.joystick->SetAxes(0.0f, 0.0f);

    EXPECT_TRUE(drive.Delivered());
    EXPECT_TRUE(goal.GetComponent<ItemInteract>()->Interacted);
    EXPECT_FALSE(goal.ActiveSelf());
    EXPECT_EQ(drive.Object().Tag(), "Untagged");
    EXPECT_EQ(next.Runs, 1);
    EXPECT_LT(glm::distance(place.pet->GetTransform().Position(), drive.Object().GetTransform().Position()), 0.1f);
    EXPECT_TRUE(place.ControlIsWithThePet());

    // After a delivery neither call may do anything: the pet stays unparented and the follow-on
    // count stays at 1.
    drive.HandleInteraction();
    drive.Disembark();
    place.Step();
    EXPECT_FALSE(drive.Driving()) << "a one-way trip";
    EXPECT_EQ(place.pet->Parent(), nullptr);
    EXPECT_EQ(next.Runs, 1);
}

TEST(DriveTo, ShowsTheMessageAndTheArrowWhileDriving) {
    TravelScene place;
    auto& drive = static_cast<DriveToObjectInteraction&>(AddDrive(place, DriveKind::DriveTo));
    SceneObject& arrow = place.place.Create("Arrow", &drive.Object());
    drive.DirectionalArrow = arrow;
    drive.MessageText = "Take it to the flag!";
    SceneObject& talk = place.place.Create("GameTalkText");
    Text& label = talk.AddComponent<Text>();
    // The label starts disabled so that boarding can be seen to turn it on.
    label.SetEnabled(false);
    place.Step();
    EXPECT_FALSE(arrow.ActiveSelf());

    drive.HandleInteraction();
    EXPECT_TRUE(arrow.ActiveSelf());
    EXPECT_TRUE(label.Enabled());
    EXPECT_EQ(label.GetText(), "Take it to the flag!");
    // By 5.1 seconds the message is hidden although the drive goes on. Only the label's enabled
    // state changes; its text stays, and the arrow remains until Disembark.
    place.Simulate(5.1f);
    EXPECT_FALSE(label.Enabled());
    EXPECT_EQ(label.GetText(), "Take it to the flag!");
    drive.Disembark();
    EXPECT_FALSE(arrow.ActiveSelf());
}

}  // namespace
}  // namespace bw
