/*
 * Gives the movement kinds their random choices, animator triggers and lookups by name. PickPoint
 * and StretchedDuration draw from the engine's shared random source, so each call advances it.
 * FindComponentByType and CallByName work as a pair: the first finds a component through the
 * registry, the second runs one of its operations, and the caller needs neither class's header.
 */
#include "interactions/MoveSupport.h"

#include "platform/anim/Animator.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <string>

namespace bw::MoveSupport {

// Entries that are gone are dropped before the draw, so they don't skew the odds: with five
// entries of which two are gone, each of the other three has a chance of one in three. The integer
// Range must leave out its upper bound, here giving index 0, 1 or 2.
SceneObject* PickPoint(const std::vector<Ref<SceneObject>>& points) {
    std::vector<SceneObject*> live;
    for (const Ref<SceneObject>& point : points) {
        if (SceneObject* p = point.Get()) live.push_back(p);
    }
    if (live.empty()) return nullptr;
    return live[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(live.size())))];
}

// A base of 10 with a draw of 0.3 gives 10 + 0.3 x 10 = 13 seconds. Callers that need the same
// time twice must keep the result, since a second call draws again.
float StretchedDuration(float seconds) { return seconds + Random::Shared().Range(0.0f, 0.5f) * seconds; }

Animator* FirstAnimator(SceneObject& object) { return object.GetComponentInChildren<Animator>(); }

void SetTrigger(SceneObject& object, std::string_view trigger) {
    if (trigger.empty()) return;
    if (Animator* animator = FirstAnimator(object)) animator->SetTrigger(trigger);
}

// The flag belongs to the caller, so the log line is limited per flag and not for the whole scene.
// The search itself runs on each call.
SceneObject* FindPlayerRoot(Scene& scene, std::string_view kind, const SceneObject& asking, bool& warned) {
    SceneObject* root = scene.Find("CharController", true);
    if (!root && !warned) {
        warned = true;
        Log::Warning(std::string(kind) + " on \"" + asking.Name() + "\": the scene has no \"CharController\"");
    }
    return root;
}

// Walks the scene up to twice: first over active objects, then, if nothing matched, with inactive
// ones included. An inactive match is therefore returned only when no active object has one. An
// unregistered name gives null without a walk.
Component* FindComponentByType(Scene& scene, std::string_view typeName) {
    const ClassInfoBase* info = ComponentRegistry::Instance().Find(typeName);
    if (!info) return nullptr;
    Component* found = nullptr;
    for (bool includeInactive : {false, true}) {
        scene.VisitObjects([&](SceneObject& o) {
            if (!includeInactive && !o.ActiveInHierarchy()) return true;
            for (const auto& component : o.Components()) {
                // A destroyed component can still be in the object's list and must not be handed
                // out.
                if (!component->IsDestroyed() && info->IsA(*component)) {
                    found = component.get();
                    // False stops the walk at the first match; true moves on to the next object.
                    return false;
                }
            }
            return true;
        });
        if (found) break;
    }
    return found;
}

// An operation that expects an argument is refused as well, because there is none to pass.
// Otherwise the result is what the operation's own call returns.
bool CallByName(Component& component, std::string_view operation) {
    const ClassInfoBase* info = component.Info();
    const OperationInfo* op = info ? info->FindOperation(operation) : nullptr;
    if (!op || op->arg != ArgKind::None) return false;
    return op->call(component, CallArg{});
}

}  // namespace bw::MoveSupport
