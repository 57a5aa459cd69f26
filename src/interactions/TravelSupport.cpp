/*
 * Helpers for moving the pet and vehicles between walking and riding. AttachPet and ReleasePet are
 * built from Place and SetKinematic and undo each other's parenting and kinematic state, while the
 * movement controller and scripts are switched separately by the caller. No state is kept here,
 * and missing parts lead to a null, a false or no action.
 */
#include "interactions/TravelSupport.h"

#include "interactions/ObjectEffectSupport.h"
#include "interactions/PetMovement.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/physics/RigidBody.h"

#include <string>

namespace bw::Travel {

SceneObject* FindNamed(Scene& scene, std::string_view name, std::string_view kind, bool warn) {
    SceneObject* found = scene.Find(name, true);
    if (!found && warn) Log::Warning(std::string(kind) + ": no \"" + std::string(name) + "\" in the scene; skipped");
    return found;
}

// At most one warning appears per call: FindNamed reports a missing object, and the check below
// reports an object without the component.
VirtualJoystick* FindJoystick(Scene& scene, std::string_view kind, bool warn) {
    SceneObject* holder = FindNamed(scene, JoystickName, kind, warn);
    if (!holder) return nullptr;
    VirtualJoystick* joystick = holder->GetComponent<VirtualJoystick>();
    if (!joystick && warn) {
        Log::Warning(std::string(kind) + ": \"" + std::string(JoystickName) + "\" has no VirtualJoystick; skipped");
    }
    return joystick;
}

void Place(SceneObject& object, const glm::vec3& position, const glm::vec3& eulerAngles) {
    Transform& t = object.GetTransform();
    t.SetPosition(position);
    t.SetEulerAngles(eulerAngles);
    // The body is handed the pose as well, read back from the transform just set, so that physics
    // and transform agree.
    if (RigidBody* body = object.GetComponent<RigidBody>()) body->Teleport(t.Position(), t.Rotation());
}

// Leaves the rotation of both transform and body as it was.
void Place(SceneObject& object, const glm::vec3& position) {
    object.GetTransform().SetPosition(position);
    if (RigidBody* body = object.GetComponent<RigidBody>()) body->Teleport(object.GetTransform().Position());
}

// The pet is placed before it is parented: SetParent keeps the world pose, so the seat's pose
// survives whatever transform the parent has. A null parent leaves the pet at the scene root.
void AttachPet(SceneObject& pet, const SceneObject& rideOnPoint, SceneObject* parent) {
    const Transform& seat = rideOnPoint.GetTransform();
    Place(pet, seat.Position(), seat.EulerAngles());
    pet.SetParent(parent, true);
    SetKinematic(&pet, true);
}

// Does not move the pet; a caller wanting it beside the ride must call Place as well.
void ReleasePet(SceneObject& pet) {
    pet.SetParent(nullptr, true);
    SetKinematic(&pet, false);
}

bool SetKinematic(SceneObject* object, bool kinematic) {
    RigidBody* body = object ? object->GetComponent<RigidBody>() : nullptr;
    if (!body) return false;
    body->SetIsKinematic(kinematic);
    return true;
}

Component* MovementController(SceneObject& pet) {
    for (const auto& component : pet.Components()) {
        // PetMovement is found by a cast, but the Component pointer is returned so that callers
        // can use SetEnabled. The first live match in component order wins.
        if (!component->IsDestroyed() && dynamic_cast<PetMovement*>(component.get())) return component.get();
    }
    return nullptr;
}

void SetMovementControllerEnabled(SceneObject* pet, bool enabled) {
    if (Component* controller = pet ? MovementController(*pet) : nullptr) controller->SetEnabled(enabled);
}

void AnimIdle(SceneObject* pet) {
    if (PetMovement* movement = pet ? pet->GetComponent<PetMovement>() : nullptr) movement->AnimIdle();
}

// References whose object is gone are skipped, as are destroyed components. Earlier enabled states
// are not remembered, so enabling also turns on scripts that were off before.
void SetScriptsEnabled(const std::vector<Ref<SceneObject>>& objects, bool enabled) {
    for (const Ref<SceneObject>& ref : objects) {
        SceneObject* object = ref.Get();
        if (!object) continue;
        for (const auto& component : object->Components()) {
            if (!component->IsDestroyed() && ObjectEffect::IsScript(*component)) component->SetEnabled(enabled);
        }
    }
}

}  // namespace bw::Travel
