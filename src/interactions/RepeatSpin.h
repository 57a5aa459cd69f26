#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/tween/TweenRecord.h"

namespace bw {

// Spins its object about its local Z axis for ever: two turns every SpinTime seconds. With Culling OffScreen the
// spin rests while nobody sees it (see TweenCulling).
class RepeatSpin : public Component {
  public:
    float SpinTime = 2.0f;
    TweenCulling Culling = TweenCulling::Always;

    void OnStart() override;

    static void Describe(ClassInfo<RepeatSpin>& c);

  private:
    Routine Spin();
    TweenId mTween = 0;
};

}  // namespace bw
