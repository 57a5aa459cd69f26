/*
 * Drives a float on a material from a tween. OnStart writes the starting value, and the press
 * animates it to the end value and runs the follow-on at once. Both get the material from
 * GetMaterial, which keeps it in mMaterial.
 */
#include "interactions/ShaderPropertyInteraction.h"

#include "platform/core/Log.h"
#include "platform/graphics/MaterialLibrary.h"
#include "platform/tween/Tween.h"

namespace bw {

std::shared_ptr<Material> ShaderPropertyInteraction::GetMaterial() {
    // A material given through SetMaterial wins, because loading happens only while mMaterial is
    // null. A failed load is not remembered, so the next call tries again.
    if (!mMaterial && !ShaderMaterial.empty()) {
        mMaterial = MaterialLibrary::Load(ShaderMaterial, "ShaderPropertyInteraction on \"" + Object().Name() + "\"");
    }
    if (!mMaterial) Log::Error("ShaderPropertyInteraction: \"" + Object().Name() + "\" has no ShaderMaterial");
    return mMaterial;
}

void ShaderPropertyInteraction::OnStart() {
    // Without this the property would jump to PropertyFrom at the first press.
    if (std::shared_ptr<Material> material = GetMaterial()) material->SetFloat(ShaderPropertyName, PropertyFrom);
}

void ShaderPropertyInteraction::HandleInteraction() {
    StartAudio();
    if (std::shared_ptr<Material> material = GetMaterial()) {
        // The name is copied for the lambda, which runs after this method has returned and so does
        // not need this component.
        std::string property = ShaderPropertyName;
        // The tween holds the material itself, so it stays valid for the tween's life; it ends with this object.
        Tween::Value(PropertyFrom, PropertyTo, Time, [material, property](float value) {
            material->SetFloat(property, value);
        }).SetOwner(Object());
    }
    // Runs even when there is no material to animate.
    HandleFollowOnInteraction();
}

void ShaderPropertyInteraction::Describe(ClassInfo<ShaderPropertyInteraction>& c) {
    c.Base<Interaction>();
    c.Field("ShaderMaterial", &ShaderPropertyInteraction::ShaderMaterial);
    c.Field("ShaderPropertyName", &ShaderPropertyInteraction::ShaderPropertyName);
    c.Field("PropertyFrom", &ShaderPropertyInteraction::PropertyFrom);
    c.Field("PropertyTo", &ShaderPropertyInteraction::PropertyTo);
    c.Field("Time", &ShaderPropertyInteraction::Time);
}

}  // namespace bw
