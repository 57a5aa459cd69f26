#include "interactions/RepeatSpin.h"

#include "platform/tween/Tween.h"

namespace bw {

void RepeatSpin::OnStart() { StartRoutine(Spin()); }

Routine RepeatSpin::Spin() {
    while (true) {
        // The last turn's final frame may still be due; the new spin starts from wherever it left the object.
        Tween::Cancel(mTween);
        mTween = Tween::RotateTo(Object(), TweenAxis::Z, 720.0f, SpinTime).SetCulling(Culling);
        if (SpinTime > 0) {
            co_await WaitSeconds(SpinTime);
        } else {
            co_await NextFrame{};
        }
    }
}

void RepeatSpin::Describe(ClassInfo<RepeatSpin>& c) {
    c.Field("SpinTime", &RepeatSpin::SpinTime);
    c.Field<TweenCulling>("Culling", &RepeatSpin::Culling);
}

}  // namespace bw
