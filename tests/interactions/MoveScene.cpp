/*
 * Builds the small world that the movement tests act in. The constructor sets up the place with
 * its optional parts, and the Add helpers then put points, trigger boxes and animals into the same
 * place. The raw pointers it keeps refer to objects created in that place and stay null for a part
 * that was left out, so a test may use one only when it asked for that part.
 */
#include "MoveScene.h"

#include "interactions/MoveInteractionsModule.h"
#include "pet/JoystickEventAnimator.h"
#include "pet/PetModule.h"
#include "pet/RigidbodyFPSController.h"
#include "platform/camera/FollowCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"

namespace bw::test {

MoveScene::MoveScene(Parts parts)
    : place({.modules = {RegisterMoveInteractionsModule, RegisterPetModule}, .animation = true}) {
    place.AddFloor();
    if (parts.pet) {
        pet = &place.AddPet(PetStart);
        pet->AddComponent<RigidbodyFPSController>();
    }
    if (parts.camera) {
        SceneObject& rig = place.Create(std::string(Interaction::CameraRigName));
        camera = &rig.AddComponent<FollowCamera>();
        // The pet block has to run first, because its pointer is read here; without a pet this
        // passes null.
        camera->SetTarget(pet);
    }
    if (parts.talkText) {
        talk = &place.Create(std::string(Interaction::TalkTextName)).AddComponent<Text>();
        talk->SetEnabled(false);
    }
}

std::vector<Ref<SceneObject>> MoveScene::AddPoints(const std::string& prefix, const std::vector<glm::vec3>& positions) {
    std::vector<Ref<SceneObject>> points;
    for (size_t i = 0; i < positions.size(); ++i) {
        // Numbering starts at 1, so the prefix "Goal" with two positions gives "Goal1" and
        // "Goal2", and the returned list keeps the order of the positions.
        SceneObject& point = place.Create(prefix + std::to_string(i + 1));
        point.GetTransform().SetPosition(positions[i]);
        points.emplace_back(&point);
    }
    return points;
}

SceneObject& MoveScene::AddTrigger(std::string name, const glm::vec3& position, const glm::vec3& size,
                                   std::string tag) {
    SceneObject& box = place.Create(std::move(name));
    box.SetTag(std::move(tag));
    box.GetTransform().SetPosition(position);
    BoxCollider& collider = box.AddComponent<BoxCollider>();
    collider.SetSize(size);
    collider.SetIsTrigger(true);
    return box;
}

SceneObject& MoveScene::AddAnimal(std::string name, const glm::vec3& position) {
    SceneObject& animal = place.Create(std::move(name));
    animal.GetTransform().SetPosition(position);
    animal.AddComponent<BoxCollider>().SetSize(glm::vec3(0.6f));
    animal.AddComponent<RigidBody>().SetIsKinematic(true);
    return animal;
}

}  // namespace bw::test
