#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/tween/Ease.h"
#include "platform/tween/TweenRecord.h"

namespace bw {

// The time-trial clock's idle motion: it dips BounceAmt below its rest height and comes back once every
// BounceTime seconds, spinning two turns about the vertical axis meanwhile. Re-enabling it starts the bob again
// from the rest height.
class BounceClockTimerLevel : public Component {
  public:
    float BounceTime = 2.0f;
    Ease BounceEaseType = Ease::Linear;
    float BounceAmt = 0.1f;
    bool DoRotate = true;
    float startY = 0;
    float endY = 0;
    float initialY = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(ClassInfo<BounceClockTimerLevel>& c);

  private:
    Routine Spin();
    void CancelTweens();
    TweenId mSpin = 0;
    TweenId mBob = 0;
};

}  // namespace bw
