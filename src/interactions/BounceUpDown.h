#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

// Bobs its object: from its start height it rises by BounceDistance, then swings between BounceDistance above
// and below that height for ever, Duration seconds per leg.
class BounceUpDown : public Component {
  public:
    float Duration = 1.0f;
    float BounceDistance = 10.0f;
    float startY = 0.0f;

    void OnStart() override;
    void HandleBounce(bool up);

    static void Describe(ClassInfo<BounceUpDown>& c);
};

}  // namespace bw
