#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

// A marker some scenes carry; it has no behaviour.
class SceneLoader : public Component {
  public:
    static void Describe(ClassInfo<SceneLoader>& c);
};

}  // namespace bw
