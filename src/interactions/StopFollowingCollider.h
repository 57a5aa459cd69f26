#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

class Collider;

// A trigger volume at the edge of the area an animal may be led in: the pet ("Player") entering it makes every
// following animal of the scene stop where it is (FollowYouInteraction.OutOfBounds).
class StopFollowingCollider : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;

    static void Describe(ClassInfo<StopFollowingCollider>& c);
};

}  // namespace bw
