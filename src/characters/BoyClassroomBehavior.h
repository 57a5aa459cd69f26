#pragma once

#include "characters/PeopleBehavior.h"

namespace bw {

// A pupil on a chair; disturbed, he drops to the floor (world height 0) where he is.
class BoyClassroomBehavior : public PeopleBehavior {
  public:
    void HandleInteraction() override;

    static void Describe(ClassInfo<BoyClassroomBehavior>& c);
};

}  // namespace bw
