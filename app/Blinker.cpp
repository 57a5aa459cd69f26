/*
 * Flips the target's active state from one endless coroutine, started in OnStart, that waits
 * before each flip and skips a missing target.
 */
#include "Blinker.h"

#include "platform/core/SceneObject.h"

#include <cmath>

namespace bw {

void Blinker::Describe(ClassInfo<Blinker>& c) {
    c.Field("Target", &Blinker::Target);
    c.Field("Interval", &Blinker::Interval);
}

Status Blinker::Validate() const {
    // The negated comparison also rejects NaN, since NaN compares false.
    if (!(Interval > 0) || !std::isfinite(Interval)) return Status::Failure("Interval must be above zero");
    return {};
}

void Blinker::OnStart() { StartRoutine(Blink()); }

Routine Blinker::Blink() {
    while (true) {
        co_await WaitSeconds(Interval);
        if (SceneObject* target = Target.Get()) {
            target->SetActive(!target->ActiveSelf());
            ++mToggles;
        }
    }
}

}  // namespace bw
