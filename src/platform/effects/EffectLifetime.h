#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <glm/glm.hpp>

namespace bw {

// Ends a one-shot effect: its object is removed Seconds of game time after it starts. During the last
// ShrinkSeconds the object shrinks from the scale it has then to nothing, so the effect fades out rather than
// vanishing. Put it on the root of spawned effects (sparkles, puffs) that would otherwise hang in the air.
class EffectLifetime : public Component {
  public:
    float Seconds = 1.0f;
    float ShrinkSeconds = 0.25f;

    void OnStart() override;
    void OnFrame() override;
    float Age() const { return mAge; }

    static void Describe(ClassInfo<EffectLifetime>& c);
    Status Validate() const override;

  private:
    float mAge = 0.0f;
    bool mShrinking = false;
    glm::vec3 mShrinkFrom{1.0f};
};

}  // namespace bw
