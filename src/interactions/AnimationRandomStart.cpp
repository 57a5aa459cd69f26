/*
 * Draws one trigger name at random and sets it on the animator of the same object, either directly
 * in the start step or through a delayed `Invoke` of `StartAnims`. The delay and the name both
 * come from the engine's random source. An object without an animator is passed over silently.
 */
#include "interactions/AnimationRandomStart.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bw {

void AnimationRandomStart::OnStart() {
    if (RandomStartDelay) {
        Invoke("StartAnims", GetEngine().GetRandom().Range(0.0f, MaxRandomStartDelay));
    } else {
        StartAnims();
    }
}

void AnimationRandomStart::StartAnims() {
    if (AnimTriggerNames.empty()) {
        if (!mLoggedNoNames) {
            mLoggedNoNames = true;
            Log::Warning("AnimationRandomStart on \"" + Object().Name() + "\" has no trigger names");
        }
        return;
    }
    Animator* animator = GetComponent<Animator>();
    if (!animator) return;
    const int count = static_cast<int>(AnimTriggerNames.size());
    // Relies on the integer `Range` leaving out its upper bound: with 3 names the index has to be
    // 0, 1 or 2.
    animator->SetTrigger(AnimTriggerNames[static_cast<size_t>(GetEngine().GetRandom().Range(0, count))]);
}

void AnimationRandomStart::Describe(ClassInfo<AnimationRandomStart>& c) {
    c.Field("AnimTriggerNames", &AnimationRandomStart::AnimTriggerNames);
    c.Field("RandomStartDelay", &AnimationRandomStart::RandomStartDelay);
    c.Field("MaxRandomStartDelay", &AnimationRandomStart::MaxRandomStartDelay);
    c.Operation("StartAnims", &AnimationRandomStart::StartAnims);
}

}  // namespace bw
