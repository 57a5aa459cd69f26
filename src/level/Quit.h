#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

// Quits the game when the escape key (the device's back key) goes down.
class Quit : public Component {
  public:
    void OnFrame() override;

    static void Describe(ClassInfo<Quit>& c);
};

}  // namespace bw
