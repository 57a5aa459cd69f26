#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

namespace bw {

// Demo: "Jump" throws its object up at `JumpSpeed`; it falls back under `Gravity` to the height it started at.
class Hopper : public Component {
  public:
    float JumpSpeed = 4.0f;
    float Gravity = 10.0f;

    void Jump();
    bool InAir() const { return mInAir; }
    int Jumps() const { return mJumps; }

    void OnFrame() override;
    static void Describe(ClassInfo<Hopper>& c);

  private:
    float mGroundY = 0;
    float mVelocity = 0;
    bool mInAir = false;
    int mJumps = 0;
};

}  // namespace bw
