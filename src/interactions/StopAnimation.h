#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

// Freezes an animated prop when the pet bumps into it: its clip animation is disabled.
class StopAnimation : public Component {
  public:
    void OnContactEnter(const Contact& contact) override;

    static void Describe(ClassInfo<StopAnimation>& c);
};

}  // namespace bw
