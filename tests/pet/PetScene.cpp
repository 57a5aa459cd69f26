/*
 * Builds the world and the pet that the pet tests share. The constructor starts the modules and
 * systems and lays the floor, then AddPet assembles a pet under one root and hands back a PetRig
 * of plain pointers into that scene, which must not be used after the PetScene is gone. Parts
 * switched off in the setup stay null in the rig. No frame runs while a pet is being built, so
 * tests can still add or change objects before the first Step.
 */
#include "PetScene.h"

#include "level/Game.h"
#include "pet/HandleObjectAction.h"
#include "pet/JoystickEventAnimator.h"
#include "pet/PetModule.h"
#include "pet/RigidbodyFPSController.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneModule.h"

namespace bw::test {

PetScene::PetScene()
    : TestPlace({.modules = {RegisterPetModule, RegisterSceneModule},
                 .input = true,
                 .physics = true,
                 .animation = true,
                 .frameSeconds = 1.0f / 50.0f}) {
    // Only the space key is bound; a test that queues it drives the Jump action.
    input->SetBindings(InputBindings::Parse("key space action Jump\n", "pet.bindings").Value());
    physics->SetGravity(glm::vec3(0.0f, -30.0f, 0.0f));
    AddFloor();
}

// The body and capsule go on before the controller, which changes the body's gravity and
// constraints as soon as it is added, without waiting for a frame.
PetRig PetScene::AddPet(const PetSetup& setup) {
    PetRig rig;
    SceneObject& root = context.Create("CharController");
    root.SetTag("Player");
    root.GetTransform().SetPosition(setup.position);
    rig.root = &root;
    rig.body = &root.AddComponent<RigidBody>();
    rig.capsule = &root.AddComponent<CapsuleCollider>();
    rig.capsule->SetRadius(0.3f);
    rig.capsule->SetHeight(1.0f);
    rig.capsule->SetCenter(glm::vec3(0.0f, 0.5f, 0.0f));
    if (setup.withTrigger) {
        SceneObject& volume = context.Create("PetTrigger", &root);
        auto& sphere = volume.AddComponent<SphereCollider>();
        sphere.SetRadius(0.5f);
        // Reaches from z = -0.1 to 0.9, which is 0.6 beyond the capsule's front at 0.3.
        sphere.SetCenter(glm::vec3(0.0f, 0.5f, 0.4f));
        // As a trigger it reports overlaps without pushing anything, so it does not get in the
        // pet's way.
        sphere.SetIsTrigger(true);
    }
    if (setup.withAnimator) rig.model = &context.Create("Sammy", &root).AddComponent<Animator>();

    if (setup.withDispatcher) {
        SceneObject& hud = context.Create("HUD");
        SceneObject& action = context.Create("ActionButton", &hud);
        // Starts hidden, unlike the other buttons and the stick.
        action.SetActive(false);
        SceneObject& jump = context.Create("JumpButton", &hud);
        SceneObject& punch = context.Create("PunchButton", &hud);
        // Takes the name from the dispatcher's own constant, so the two cannot drift apart.
        SceneObject& stick = context.Create(std::string(HandleObjectAction::JoystickName), &hud);
        rig.joystick = &stick.AddComponent<VirtualJoystick>();
        rig.joystick->MoveSpeed = 0.0f;
        rig.joystick->TurnSpeed = 0.0f;
        rig.game = &root.AddComponent<Game>();
        rig.game->ActionButton = action;
        rig.game->JumpButton = jump;
        rig.game->HitButton = punch;
        rig.game->Joystick = stick;
        rig.dispatcher = &root.AddComponent<HandleObjectAction>();
        // The same button object that Game holds, not a second one.
        rig.dispatcher->JumpButton = jump;
    }
    rig.animator = &root.AddComponent<JoystickEventAnimator>();
    rig.controller = &root.AddComponent<RigidbodyFPSController>();
    return rig;
}

// The object gets a collider but no RigidBody, so nothing makes it fall. The position is the box's
// centre: with the default size of 0.4, y = 0.2 stands it on the floor.
SceneObject& PetScene::AddTagged(const std::string& name, const std::string& tag, const glm::vec3& position,
                                 const glm::vec3& size) {
    SceneObject& object = context.Create(name);
    object.SetTag(tag);
    object.GetTransform().SetPosition(position);
    object.AddComponent<BoxCollider>().SetSize(size);
    return object;
}

int CountLines(const LogCapture& logs, std::string_view text) {
    int n = 0;
    for (const LogLine& line : logs.Lines()) n += line.text == text ? 1 : 0;
    return n;
}

// 0.3 s is 15 frames. It waits a fixed time and checks nothing, so a pet placed well above the
// floor may still be falling afterwards.
void PetScene::Settle() { Simulate(0.3f); }

}  // namespace bw::test
