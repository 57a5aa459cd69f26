/*
 * Moves the object along a line each frame, while a delayed self-call flips the sign and schedules
 * the next flip.
 */
#include "Mover.h"

#include "platform/core/Engine.h"

#include <cmath>

namespace bw {

void Mover::Describe(ClassInfo<Mover>& c) {
    c.Field("Direction", &Mover::Direction);
    c.Field("Speed", &Mover::Speed);
    c.Field("ReverseAfter", &Mover::ReverseAfter);
    c.Operation("Reverse", &Mover::Reverse);
}

Status Mover::Validate() const {
    // Negated so that NaN fails too.
    if (!(ReverseAfter > 0) || !std::isfinite(ReverseAfter)) return Status::Failure("ReverseAfter must be above zero");
    if (!std::isfinite(Speed)) return Status::Failure("Speed must be finite");
    return {};
}

void Mover::OnStart() { Invoke("Reverse", ReverseAfter); }

void Mover::OnFrame() {
    Transform& t = GetTransform();
    t.SetLocalPosition(t.LocalPosition() + Direction * (mSign * Speed * GetEngine().GetTime().DeltaTime()));
}

void Mover::Reverse() {
    mSign = -mSign;
    ++mReversals;
    // Without this renewed call the object would turn once and then keep going.
    Invoke("Reverse", ReverseAfter);
}

}  // namespace bw
