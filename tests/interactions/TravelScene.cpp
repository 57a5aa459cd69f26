/*
 * Builds the stage that ride and drive tests run on, adds things to board, and checks that
 * everything has returned to normal afterwards. The constructor ties one pet to the joystick, the
 * camera and the HUD buttons and keeps plain pointers to them. A test then adds a vehicle, ride or
 * trigger box, runs an interaction, and calls ControlIsWithThePet to learn whether each hand-over
 * was undone. That check compares against the state the constructor sets up, so the two must
 * change together.
 */
#include "TravelScene.h"

#include "interactions/TravelInteractionsModule.h"
#include "interactions/TravelSupport.h"
#include "pet/JoystickEventAnimator.h"
#include "pet/PetModule.h"
#include "platform/camera/FollowCamera.h"
#include "platform/input/TouchButton.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace bw::test {

TravelScene::TravelScene() : place({.modules = {RegisterTravelInteractionsModule, RegisterPetModule}, .input = true}) {
    place.AddFloor();
    pet = &place.AddPet(PetStart);
    // Shaped like the game's pet: the collider sits on the root's origin, so a seat at a vehicle's roof is clear.
    SphereCollider& sphere = *pet->GetComponent<SphereCollider>();
    // In the root's own space the sphere's lowest point is 0.32 - 0.3 = 0.02 above the origin.
    sphere.SetRadius(0.3f);
    sphere.SetCenter(glm::vec3(0.0f, 0.32f, 0.0f));
    pet->AddComponent<JoystickEventAnimator>();

    // The name is the travel code's own constant, so a rename there reaches this scene as well.
    SceneObject& stick = place.Create(std::string(Travel::JoystickName));
    joystick = &stick.AddComponent<VirtualJoystick>();
    joystick->MoveSpeed = cMoveSpeed;
    joystick->TurnSpeed = cTurnSpeed;
    joystick->BindAxes(pet);

    shadow = &place.Create("ShadowFollow");
    SceneObject& rig = place.Create("Multipurpose Camera Rig");
    camera = &rig.AddComponent<FollowCamera>();
    camera->SetTarget(pet);

    jumpButton = &place.Create("JumpButton");
    jumpButton->AddComponent<TouchButton>();
    punchButton = &place.Create("PunchButton");
    punchButton->AddComponent<TouchButton>();
    SceneObject& stop = place.Create("StopButton");
    stopButton = &stop.AddComponent<TouchButton>();
    stopButton->Message = "Disembark";
    // Hidden only after it is set up; ControlIsWithThePet requires it to be hidden again after a
    // drive.
    stop.SetActive(false);
}

SceneObject& TravelScene::AddVehicle(std::string name, const glm::vec3& position) {
    SceneObject& vehicle = place.Create(std::move(name));
    vehicle.GetTransform().SetPosition(position);
    vehicle.AddComponent<BoxCollider>().SetSize(glm::vec3(1.0f, 0.6f, 1.6f));
    RigidBody& body = vehicle.AddComponent<RigidBody>();
    body.SetIsKinematic(true);
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    SceneObject& seat = place.Create("Seat", &vehicle);
    // The box reaches 0.3 above the vehicle's origin, half of 0.6. A pet seated here has its
    // sphere's bottom at 0.85 + 0.02 = 0.87, which leaves a gap of 0.57.
    seat.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.85f, 0.0f));
    return vehicle;
}

SceneObject& TravelScene::AddRide(std::string name, const glm::vec3& position) {
    SceneObject& ride = place.Create(std::move(name));
    ride.GetTransform().SetPosition(position);
    SceneObject& seat = place.Create("Seat", &ride);
    seat.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.5f, 0.0f));
    place.Create(std::string(Interaction::SparkleName), &ride);
    return ride;
}

SceneObject& TravelScene::AddTriggerBox(std::string name, const glm::vec3& position) {
    SceneObject& box = place.Create(std::move(name));
    box.GetTransform().SetPosition(position);
    BoxCollider& collider = box.AddComponent<BoxCollider>();
    // The box reaches 1.5 each way, so one placed at z = 6 begins at z = 4.5.
    collider.SetSize(glm::vec3(3.0f));
    collider.SetIsTrigger(true);
    return box;
}

::testing::AssertionResult TravelScene::ControlIsWithThePet() const {
    // The checks stop at the first mismatch, so the message names one cause and later ones may
    // still be waiting behind it.
    const RigidBody* body = pet->GetComponent<RigidBody>();
    if (pet->Parent()) return ::testing::AssertionFailure() << "pet root is under \"" << pet->Parent()->Name() << "\"";
    if (!body || body->IsKinematic()) return ::testing::AssertionFailure() << "pet body is kinematic";
    if (joystick->HorizontalTarget.Get() != pet || joystick->VerticalTarget.Get() != pet) {
        return ::testing::AssertionFailure() << "joystick axes are not on the pet root";
    }
    // The comparison is exact, so an interaction has to put back the saved speeds rather than
    // recompute them.
    if (joystick->MoveSpeed != cMoveSpeed || joystick->TurnSpeed != cTurnSpeed) {
        return ::testing::AssertionFailure()
               << "joystick speeds " << joystick->MoveSpeed << ", " << joystick->TurnSpeed;
    }
    if (!jumpButton->ActiveSelf() || !punchButton->ActiveSelf())
        return ::testing::AssertionFailure() << "buttons hidden";
    if (stopButton->Object().ActiveSelf()) return ::testing::AssertionFailure() << "stop button still shown";
    if (!pet->GetComponent<JoystickEventAnimator>()->Enabled()) {
        return ::testing::AssertionFailure() << "movement controller off";
    }
    if (!shadow->ActiveSelf()) return ::testing::AssertionFailure() << "shadow hidden";
    if (camera->Target.Get() != pet) return ::testing::AssertionFailure() << "camera not on the pet";
    return ::testing::AssertionSuccess();
}

}  // namespace bw::test
