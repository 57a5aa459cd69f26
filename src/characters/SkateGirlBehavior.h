#pragma once

#include "characters/PeopleBehavior.h"

namespace bw {

// The skater rides her own path; disturbed, she stops where she is and gets up from her board 3 s later.
class SkateGirlBehavior : public PeopleBehavior {
  public:
    static constexpr float StandUpSeconds = 3.0f;

    void HandleInteraction() override;
    void StandUp();

    static void Describe(ClassInfo<SkateGirlBehavior>& c);
};

}  // namespace bw
