#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

namespace bw {

// Changes how the static colliders of its object and of everything under it go into the navigation bake. With
// `Walkable` false they only block: a ceiling, a roof, the lawn seen through a window are solid but never become
// floor. The nearest modifier up the hierarchy decides.
class NavMeshModifier : public Component {
  public:
    bool Walkable = false;

    // Whether a collider on `object` may be walked on, as far as the modifiers above it say.
    static bool AllowsWalking(const SceneObject& object);

    static void Describe(ClassInfo<NavMeshModifier>& c);
};

}  // namespace bw
