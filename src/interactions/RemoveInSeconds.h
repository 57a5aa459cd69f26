#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

// Removes its scene object at its start step (at the end of that frame). SecondsToRemove is kept for scene data
// but the removal does not wait for it.
class RemoveInSeconds : public Component {
  public:
    float SecondsToRemove = 3.0f;

    void OnStart() override;
    void Remove();

    static void Describe(ClassInfo<RemoveInSeconds>& c);
};

}  // namespace bw
