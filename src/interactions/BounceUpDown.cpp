/*
 * Keeps the bob going by letting the completion of each leg start the opposite one, around a
 * height read once in the start step.
 */
#include "interactions/BounceUpDown.h"

#include "platform/tween/Tween.h"

namespace bw {

void BounceUpDown::OnStart() {
    startY = GetTransform().LocalPosition().y;
    HandleBounce(true);
}

void BounceUpDown::HandleBounce(bool up) {
    // With startY 2 and BounceDistance 10 the targets are 12 and -8, so the first leg covers 10
    // units and later ones 20 in the same Duration.
    const float to = up ? startY + BounceDistance : startY - BounceDistance;
    Ref<BounceUpDown> self(this);
    Tween::MoveLocalY(Object(), to, Duration).SetCulling(Culling).OnComplete([self, up] {
        if (BounceUpDown* bounce = self.Get()) bounce->HandleBounce(!up);
    });
}

void BounceUpDown::Describe(ClassInfo<BounceUpDown>& c) {
    c.Field("Duration", &BounceUpDown::Duration);
    c.Field("BounceDistance", &BounceUpDown::BounceDistance);
    c.Field<TweenCulling>("Culling", &BounceUpDown::Culling);
    c.Operation("HandleBounce", &BounceUpDown::HandleBounce);
}

}  // namespace bw
