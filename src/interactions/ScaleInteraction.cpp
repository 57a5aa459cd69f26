/*
 * Scales its object with a tween while switching the scripts on other objects on and off. OnStart,
 * the press and OnTriggerExit all go through SetScriptsEnabled, which works on the current
 * contents of EnabledObjects. The press also queues Remove for the moment the tween is due to end.
 */
#include "interactions/ScaleInteraction.h"

#include "interactions/ObjectEffectSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tween.h"

namespace bw {

void ScaleInteraction::OnStart() { SetScriptsEnabled(false); }

void ScaleInteraction::HandleInteraction() {
    Log::Info("ScaleInteraction HandleInteraction");
    SetScriptsEnabled(true);
    StartAudio();
    Tween::Scale(Object(), ScaleTo, Time);
    Invoke("Remove", Time);
}

// The collider is not checked, so whichever one leaves switches the scripts off.
void ScaleInteraction::OnTriggerExit(Collider& /*other*/) { SetScriptsEnabled(false); }

// The scaled object stays, and the listed scripts keep the state they have at that moment.
void ScaleInteraction::Remove() {
    if (AudioSource* source = GetComponent<AudioSource>()) GetScene().Destroy(*source);
    GetScene().Destroy(*this);
}

void ScaleInteraction::SetScriptsEnabled(bool enabled) {
    for (const Ref<SceneObject>& entry : EnabledObjects) {
        SceneObject* object = entry.Get();
        if (!object) continue;
        // Snapshot: an enable callback may add or remove components.
        std::vector<Ref<Component>> scripts;
        for (const auto& component : object->Components()) {
            // Never this interaction itself, should its own object be listed.
            if (component.get() == this || component->IsDestroyed()) continue;
            // Only components that IsScript accepts are collected; the rest keep their enabled
            // state.
            if (ObjectEffect::IsScript(*component)) scripts.emplace_back(component.get());
        }
        for (const Ref<Component>& script : scripts) {
            // The reference is resolved again here because enabling one script may have removed a
            // later one in the snapshot.
            if (Component* c = script.Get()) c->SetEnabled(enabled);
        }
    }
}

void ScaleInteraction::Describe(ClassInfo<ScaleInteraction>& c) {
    c.Base<Interaction>();
    c.Field("ScaleTo", &ScaleInteraction::ScaleTo);
    c.Field("Time", &ScaleInteraction::Time);
    c.Field("EnabledObjects", &ScaleInteraction::EnabledObjects);
    c.Operation("Remove", &ScaleInteraction::Remove);
}

}  // namespace bw
