/*
 * Pops a list of objects upward with physics and can later destroy them. HandleInteraction walks
 * ObjectsToPopup, frees each rigid body and gives it one impulse, then untags this object whether
 * or not anything was popped. DestoryObjects walks the same list and is registered as an operation
 * so it can be called by name.
 */
#include "interactions/PopupItemInteraction.h"

#include "interactions/ObjectEffectSupport.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"

namespace bw {

void PopupItemInteraction::HandleInteraction() {
    StartAudio();
    for (const Ref<SceneObject>& entry : ObjectsToPopup) {
        SceneObject* object = entry.Get();
        if (!object) continue;
        RigidBody* body = ObjectEffect::RequireBody(*object, "PopupItemInteraction");
        if (!body) continue;
        // A kinematic body ignores forces, so it must become dynamic before the impulse. With
        // Force 200 and a mass of 10, the object gains 20 units of speed along its up axis.
        body->SetIsKinematic(false);
        body->WakeUp();
        body->AddForce(object->GetTransform().Up() * Force, ForceMode::Impulse);
    }
    Untag();
}

void PopupItemInteraction::DestoryObjects() {
    for (const Ref<SceneObject>& entry : ObjectsToPopup) {
        if (SceneObject* object = entry.Get()) GetScene().Destroy(*object);
    }
}

void PopupItemInteraction::Describe(ClassInfo<PopupItemInteraction>& c) {
    c.Base<Interaction>();
    c.Field("ObjectsToPopup", &PopupItemInteraction::ObjectsToPopup);
    c.Field("Force", &PopupItemInteraction::Force);
    c.Field("DestroyAfterSec", &PopupItemInteraction::DestroyAfterSec);
    c.Operation("DestoryObjects", &PopupItemInteraction::DestoryObjects);
}

}  // namespace bw
