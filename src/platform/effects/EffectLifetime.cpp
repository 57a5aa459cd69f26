/*
 * Limits how long an object exists. The start hands the removal to the scene, while the frames
 * count age and drive the closing shrink, so the removal does not wait for the shrink.
 */
#include "platform/effects/EffectLifetime.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <string>

namespace bw {

void EffectLifetime::OnStart() {
    mAge = 0.0f;
    mShrinking = false;
    // The scheduler removes it even while the object is inactive and its frames do not run.
    GetScene().Destroy(Object(), std::max(Seconds, 0.0f));
}

void EffectLifetime::OnFrame() {
    mAge += GetEngine().GetTime().DeltaTime();
    // Held within the object's life: Seconds 1 with ShrinkSeconds 3 gives 1, so shrinking begins
    // at age 0.
    const float shrink = std::clamp(ShrinkSeconds, 0.0f, std::max(Seconds, 0.0f));
    const float shrinkStart = Seconds - shrink;
    if (shrink <= 0.0f || mAge < shrinkStart) return;
    Transform& t = Object().GetTransform();
    // Captured once, because later frames overwrite the local scale and scaling that again would
    // compound.
    if (!mShrinking) {
        mShrinking = true;
        mShrinkFrom = t.LocalScale();
    }
    const float left = std::clamp(1.0f - (mAge - shrinkStart) / shrink, 0.0f, 1.0f);
    t.SetLocalScale(mShrinkFrom * left);
}

Status EffectLifetime::Validate() const {
    // Written as a negated comparison so that NaN fails too.
    if (!(Seconds >= 0.0f))
        return Status::Failure("Seconds " + std::to_string(Seconds) + ": an effect lasts zero seconds or more");
    if (!(ShrinkSeconds >= 0.0f))
        return Status::Failure("ShrinkSeconds " + std::to_string(ShrinkSeconds) + ": zero seconds or more");
    return {};
}

void EffectLifetime::Describe(ClassInfo<EffectLifetime>& c) {
    c.Field("Seconds", &EffectLifetime::Seconds);
    c.Field("ShrinkSeconds", &EffectLifetime::ShrinkSeconds);
}

}  // namespace bw
