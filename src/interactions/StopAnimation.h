#pragma once

#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/core/ClassInfo.h"

namespace bw {

// Freezes an animated prop when the pet bumps into it: its clip animation is disabled.
class StopAnimation : public Component {
public:
    void OnContactEnter(const Contact& contact) override;

    static void Describe(ClassInfo<StopAnimation>& c);
};

}  // namespace bw
