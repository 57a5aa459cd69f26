#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

class BarrelCrusher;

// Crushes its barrel whenever it is enabled (a scene event or another component switches it on).
class BarrelExploder : public Component {
  public:
    Ref<BarrelCrusher> Barrel;

    void OnEnable() override;

    static void Describe(ClassInfo<BarrelExploder>& c);
};

}  // namespace bw
