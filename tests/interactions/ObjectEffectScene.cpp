/*
 * Builds the scene that the object-effect tests run in, on top of InteractionScene. The
 * constructor adds a registration module and a fixed frame length to the caller's parts before the
 * base class receives them, then lays the floor. The other helpers create objects in that finished
 * scene or read from it.
 */
#include "ObjectEffectScene.h"

#include "interactions/ObjectEffectInteractionsModule.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Scene.h"

namespace bw::test {

namespace {

void RegisterObjectEffects() {
    RegisterObjectEffectInteractionsModule();
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // The registry is one shared instance and this may run again for a later scene, so a name
    // already taken is left alone.
    if (!registry.Find("EmotionTrigger")) registry.Register<EmotionTriggerDouble>("EmotionTrigger");
}

PlaceParts WithObjectEffects(PlaceParts parts) {
    parts.modules.push_back(RegisterObjectEffects);
    // 0.02 s a frame, replacing whatever the caller passed.
    parts.frameSeconds = 1.0f / 50.0f;
    return parts;
}

}  // namespace

ObjectEffectScene::ObjectEffectScene(PlaceParts parts) : InteractionScene(WithObjectEffects(std::move(parts))) {
    AddFloor();
}

FollowCamera& ObjectEffectScene::AddCameraRig() {
    SceneObject* pet = GetScene().Find(Interaction::PlayerRootName, true);
    // A pet the test added earlier is kept as the target.
    if (!pet) pet = &AddPet(glm::vec3(0.0f, 0.5f, -5.0f));
    SceneObject& rig = Create(std::string(Interaction::CameraRigName));
    FollowCamera& camera = rig.AddComponent<FollowCamera>();
    camera.SetTarget(*pet);
    return camera;
}

ProbeInteraction& ObjectEffectScene::AddProbe(std::string name) {
    return Create(std::move(name)).AddComponent<ProbeInteraction>();
}

SceneObject& ObjectEffectScene::AddHidden(std::string name, SceneObject& parent) {
    SceneObject& object = Create(std::move(name), &parent);
    object.SetActive(false);
    return object;
}

float ObjectEffectScene::Height(const SceneObject& object) { return object.GetTransform().Position().y; }

}  // namespace bw::test
