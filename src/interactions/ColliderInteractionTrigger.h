#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

// On a trigger volume that also carries an interaction and/or an ItemInteract: the pet, a delivery vehicle or
// an object tagged "CollideObject" entering it pays the record (when GiveScore and the record is enabled) and
// runs the interaction (when enabled).
class ColliderInteractionTrigger : public Component {
  public:
    bool GiveScore = true;

    void OnTriggerEnter(Collider& other) override;

    static bool SetsOff(const SceneObject& other);

    static void Describe(ClassInfo<ColliderInteractionTrigger>& c);
};

}  // namespace bw
