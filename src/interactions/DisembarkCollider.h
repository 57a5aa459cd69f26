#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

class Collider;

// A trigger volume that ends the drive of any vehicle driven into it (a vehicle not being driven is left alone).
class DisembarkCollider : public Component {
  public:
    // Scene data only; the volume itself decides nothing by it.
    Ref<SceneObject> DisembarkObject;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(ClassInfo<DisembarkCollider>& c);
};

}  // namespace bw
