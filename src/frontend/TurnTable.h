#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

// Turns its object about its local vertical axis at a steady speed: the menu's pets and accessories show
// themselves from every side. Only the rotation is touched, so carousel moves of the position go on meanwhile.
class TurnTable : public Component {
  public:
    float DegreesPerSecond = 30.0f;

    void OnFrame() override;

    static void Describe(ClassInfo<TurnTable>& c);
};

}  // namespace bw
