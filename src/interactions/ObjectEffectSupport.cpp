/*
 * Fetches parts the effect kinds depend on, switches objects on and off, and tells game behaviours
 * from engine parts. The two Require functions log an error for a missing part but still return
 * null, so the caller has to check the result before using it. The SetActive pair treats a missing
 * object as normal and says nothing.
 */
#include "interactions/ObjectEffectSupport.h"

#include "platform/anim/AnimatedComponent.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/ScreenFilter.h"
#include "platform/graphics/GraphicsComponent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace bw::ObjectEffect {

RigidBody* RequireBody(SceneObject& object, std::string_view kind) {
    RigidBody* body = object.GetComponent<RigidBody>();
    // Logged on each failing call, with no flag to limit it, so a kind that asks repeatedly also
    // logs repeatedly.
    if (!body) Log::Error(std::string(kind) + ": \"" + object.Name() + "\" has no rigid body");
    return body;
}

SceneObject* RequireChild(SceneObject& root, std::string_view name, std::string_view kind) {
    SceneObject* child = root.FindChild(name);
    if (!child) {
        Log::Error(std::string(kind) + ": \"" + root.Name() + "\" has no child \"" + std::string(name) + "\"");
    }
    return child;
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* o = object.Get()) o->SetActive(active);
}

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects) SetActive(object, active);
}

// Works by exclusion: a component counts as a script unless it is one of these eight engine types
// or derives from one. ItemInteract, for example, matches none of them and gives true. A new kind
// of engine part has to be added here, or it will be switched along with the scripts.
bool IsScript(const Component& component) {
    return !dynamic_cast<const Collider*>(&component) && !dynamic_cast<const RigidBody*>(&component) &&
           !dynamic_cast<const GraphicsComponent*>(&component) && !dynamic_cast<const Graphic*>(&component) &&
           !dynamic_cast<const AudioSource*>(&component) && !dynamic_cast<const AnimatedComponent*>(&component) &&
           !dynamic_cast<const ParticleSystem*>(&component) && !dynamic_cast<const ScreenFilter*>(&component);
}

}  // namespace bw::ObjectEffect
