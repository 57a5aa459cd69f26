#pragma once

#include "InteractionScene.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <string>

namespace bw {
class FollowCamera;
class Input;
class TouchButton;
class VirtualJoystick;
}  // namespace bw

namespace bw::test {

// A small place for the ride and drive kinds: a floor, the pet root "CharController" (a dynamic sphere resting on
// the root's origin, with the pet's movement controller) facing +Z at `PetStart`, the joystick "Move_Turn_Joystick"
// bound to it, "ShadowFollow", the camera rig "Multipurpose Camera Rig" following the pet, the HUD's jump, punch and
// (hidden) stop buttons.
class TravelScene {
  public:
    static constexpr float cMoveSpeed = -3.0f;
    static constexpr float cTurnSpeed = 120.0f;
    inline static const glm::vec3 PetStart{-4.0f, 0.05f, -4.0f};

    TravelScene();

    // A vehicle body at `position` (a kinematic 1 x 0.6 x 1.6 box facing +Z) with a child "Seat" 0.85 above, so
    // the pet's sphere clears the roof.
    SceneObject& AddVehicle(std::string name, const glm::vec3& position);
    // A ride object at `position` without a body, with a child "Seat" 0.5 above and a child sparkle.
    SceneObject& AddRide(std::string name, const glm::vec3& position);
    // A trigger box of side 3 centred at `position`.
    SceneObject& AddTriggerBox(std::string name, const glm::vec3& position);

    // Whether the HUD, the joystick and the pet are back to free play: pet root at the scene root with a dynamic
    // body, both joystick axes on it at its own speeds, buttons shown, stop button hidden, movement controller on.
    ::testing::AssertionResult ControlIsWithThePet() const;

    void Step(int frames = 1) { place.Step(frames); }
    void Simulate(float seconds) { place.Simulate(seconds); }
    Scene& GetScene() { return place.GetScene(); }

    InteractionScene place;
    SceneObject* pet = nullptr;
    VirtualJoystick* joystick = nullptr;
    FollowCamera* camera = nullptr;
    SceneObject* shadow = nullptr;
    SceneObject* jumpButton = nullptr;
    SceneObject* punchButton = nullptr;
    TouchButton* stopButton = nullptr;
};

}  // namespace bw::test
