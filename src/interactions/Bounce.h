#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/tween/TweenRecord.h"

namespace bw {

// Bounces its object's scale: up to Scale over Time, then back to 1 over Time. The level's score star bounces
// this way on every progress step. A bounce asked for while one runs starts again from the current scale.
class Bounce : public Component {
  public:
    float Scale = 0.0f;
    float Time = 0.0f;
    bool BounceOnStart = true;
    bool BounceOnEnabled = false;
    float Delay = 0.0f;

    void OnStart() override;
    void OnEnable() override;
    void DoBounce();

    static void Describe(ClassInfo<Bounce>& c);

  private:
    TweenId mTween = 0;
};

}  // namespace bw
