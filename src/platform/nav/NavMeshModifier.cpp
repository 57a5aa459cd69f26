/*
 * Decides whether an object's colliders may become floor: the first enabled modifier found
 * climbing from the object to the root wins, and without one walking is allowed.
 */
#include "platform/nav/NavMeshModifier.h"

#include "platform/core/SceneObject.h"

namespace bw {

bool NavMeshModifier::AllowsWalking(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        for (const NavMeshModifier* modifier : t->Object().GetComponents<NavMeshModifier>()) {
            if (modifier->Enabled()) return modifier->Walkable;
        }
    }
    return true;
}

void NavMeshModifier::Describe(ClassInfo<NavMeshModifier>& c) { c.Field("Walkable", &NavMeshModifier::Walkable); }

}  // namespace bw
