#pragma once

#include "platform/core/Object.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace bw {

class Component;
class Scene;
class SceneObject;
class VirtualJoystick;

// Steps the ride and drive kinds share: finding the scene's player parts by name, getting the pet on and off a
// ride, and switching the pet's own movement controller. Every lookup tolerates a scene without the part (a small
// test scene, a place under construction): it logs one line naming the kind and the part and returns null.
namespace Travel {

inline constexpr std::string_view JoystickName = "Move_Turn_Joystick";

// The scene object by exact name, inactive ones included. `warn` false looks again without a second log line.
SceneObject* FindNamed(Scene& scene, std::string_view name, std::string_view kind, bool warn = true);
// The virtual joystick on "Move_Turn_Joystick".
VirtualJoystick* FindJoystick(Scene& scene, std::string_view kind, bool warn = true);

// Puts an object (the pet, a vehicle) at a world pose at once: its rigid body, if any, is teleported there, never
// swept, and pushes nothing it lands in.
void Place(SceneObject& object, const glm::vec3& position, const glm::vec3& eulerAngles);
void Place(SceneObject& object, const glm::vec3& position);

// Puts `pet` on `rideOnPoint`'s world pose, parents it under `parent` (keeping that pose) and makes its rigid body
// kinematic, so it moves with the ride.
void AttachPet(SceneObject& pet, const SceneObject& rideOnPoint, SceneObject* parent);
// Back under the scene root (world pose kept) with a dynamic rigid body.
void ReleasePet(SceneObject& pet);

// The rigid body on `object`, if any, made kinematic or dynamic. False when there is none.
bool SetKinematic(SceneObject* object, bool kinematic);

// The pet's own movement controller: the component on `pet` that is a PetMovement.
Component* MovementController(SceneObject& pet);
void SetMovementControllerEnabled(SceneObject* pet, bool enabled);
// Zero walk speed and the idle trigger on the pet.
void AnimIdle(SceneObject* pet);

// Enables or disables every behaviour component (not colliders, bodies, renderers, sounds or animation) of each
// object still there.
void SetScriptsEnabled(const std::vector<Ref<SceneObject>>& objects, bool enabled);

}  // namespace Travel

}  // namespace bw
