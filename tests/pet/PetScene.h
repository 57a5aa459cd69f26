#pragma once

#include "support/TestPlace.h"

#include <glm/glm.hpp>

#include <string>

namespace bw {
class Animator;
class CapsuleCollider;
class Game;
class HandleObjectAction;
class JoystickEventAnimator;
class RigidBody;
class RigidbodyFPSController;
class VirtualJoystick;
}  // namespace bw

namespace bw::test {

// How many captured lines read exactly `text`.
int CountLines(const LogCapture& logs, std::string_view text);

// What a test pet is built with.
struct PetSetup {
    glm::vec3 position{0.0f};
    bool withAnimator = true;     // a pet model child "Sammy" with a recording
                                  // Animator (no controller)
    bool withTrigger = true;      // a child trigger volume reaching in front of the pet
    bool withDispatcher = false;  // HandleObjectAction, a Game with the HUD
                                  // buttons, and the joystick
};

// The pet root as built: "CharController" tagged "Player" with a rigid body, a
// capsule (radius 0.3, height 1, centre (0, 0.5, 0): its bottom at the root's
// origin) and the movement components.
struct PetRig {
    SceneObject* root = nullptr;
    RigidBody* body = nullptr;
    CapsuleCollider* capsule = nullptr;
    JoystickEventAnimator* animator = nullptr;
    RigidbodyFPSController* controller = nullptr;
    Animator* model = nullptr;
    HandleObjectAction* dispatcher = nullptr;
    Game* game = nullptr;
    VirtualJoystick* joystick = nullptr;
};

// A fresh run with the pet module, input, real physics (the world's own gravity set to -30 so a pet that fell
// under it would show) and animation, an empty memory store, frames of one physics step (1/50 s) and a floor
// whose top is at y = 0.
class PetScene : public TestPlace {
  public:
    PetScene();

    PetRig AddPet(const PetSetup& setup = {});
    // A static box with that tag whose centre is at `position`.
    SceneObject& AddTagged(const std::string& name, const std::string& tag, const glm::vec3& position,
                           const glm::vec3& size = glm::vec3(0.4f));
    // Runs frames until the pet has been grounded for a few steps.
    void Settle();
};

}  // namespace bw::test
