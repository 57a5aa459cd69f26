#include "interactions/RandomShake.h"

#include "interactions/ShakeEffect.h"
#include "platform/tween/Tween.h"

namespace bw {

void RandomShake::OnStart() { StartRoutine(Shake()); }

Routine RandomShake::Shake() {
    TweenId swing = 0;
    for (int i = 0; i < cShakes; ++i) {
        // The last swing has died away by now; cancelling it keeps one swing per object instead of ten.
        Tween::Cancel(swing);
        swing = ShakeEffect::Start(Object());
        co_await WaitSeconds(cInterval);
    }
}

void RandomShake::Describe(ClassInfo<RandomShake>&) {}

}  // namespace bw
