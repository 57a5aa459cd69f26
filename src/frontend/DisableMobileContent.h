#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

// Holds the on-screen controls as its direct children and switches them all together.
class DisableMobileContent : public Component {
  public:
    bool enableMobileControls = true;
    bool mobileControlsPreviousState = true;

    void OnCreate() override;
    // Applies enableMobileControls to every direct child when it changed since the last time.
    void UpdateControlStatus();

    static void Describe(ClassInfo<DisableMobileContent>& c);

  private:
    void Apply(bool active);
};

}  // namespace bw
