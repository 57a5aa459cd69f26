/*
 * Builds a bounce from two chained scale tweens: the completion of the first starts the second,
 * and mTween holds the id of the leg started last. The start hook bounces at once, the enable hook
 * after Delay.
 */
#include "interactions/Bounce.h"

#include "platform/tween/Tween.h"

namespace bw {

void Bounce::OnStart() {
    if (BounceOnStart) DoBounce();
}

void Bounce::OnEnable() {
    if (BounceOnEnabled) Invoke("DoBounce", Delay);
}

void Bounce::DoBounce() {
    // Stops the leg in progress, so that two tweens never pull the scale in different directions.
    Tween::Cancel(mTween);
    // The callback may run after this component is gone, so it holds a Ref and checks it.
    Ref<Bounce> self(this);
    mTween = Tween::Scale(Object(), glm::vec3(Scale), Time).OnComplete([self] {
        if (Bounce* bounce = self.Get()) {
            bounce->mTween = Tween::Scale(bounce->Object(), glm::vec3(1.0f), bounce->Time);
        }
    });
}

void Bounce::Describe(ClassInfo<Bounce>& c) {
    c.Field("Scale", &Bounce::Scale);
    c.Field("Time", &Bounce::Time);
    c.Field("BounceOnStart", &Bounce::BounceOnStart);
    c.Field("BounceOnEnabled", &Bounce::BounceOnEnabled);
    c.Field("Delay", &Bounce::Delay);
    c.Operation("DoBounce", &Bounce::DoBounce);
}

}  // namespace bw
