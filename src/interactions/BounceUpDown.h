#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/tween/TweenRecord.h"

namespace bw {

// Bobs its object: from its start height it rises by BounceDistance, then swings between BounceDistance above
// and below that height for ever, Duration seconds per leg. With Culling OffScreen the bob rests while nobody
// sees it (see TweenCulling).
class BounceUpDown : public Component {
  public:
    float Duration = 1.0f;
    float BounceDistance = 10.0f;
    TweenCulling Culling = TweenCulling::Always;
    float startY = 0.0f;

    void OnStart() override;
    void HandleBounce(bool up);

    static void Describe(ClassInfo<BounceUpDown>& c);
};

}  // namespace bw
