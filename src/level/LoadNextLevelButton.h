#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

// The level-unlock panel's next-level button: the level controller loads the next place in its order.
class LoadNextLevelButton : public Component {
  public:
    void OnClick();

    static void Describe(ClassInfo<LoadNextLevelButton>& c);
};

}  // namespace bw
