#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

// Shakes its object ten times, five seconds apart, from the start step on.
class RandomShake : public Component {
  public:
    static constexpr int cShakes = 10;
    static constexpr float cInterval = 5.0f;

    void OnStart() override;

    static void Describe(ClassInfo<RandomShake>& c);

  private:
    Routine Shake();
};

}  // namespace bw
