#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

// Left in some places' data; the coins and diamonds of a place are those laid out in its scene, so the spawner
// removes its own object on creation and places nothing.
class CoinGemSpawner : public Component {
  public:
    void OnCreate() override;
    static void Describe(ClassInfo<CoinGemSpawner>& c);
};

}  // namespace bw
