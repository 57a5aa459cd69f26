/*
 * Turns its object by multiplying a small rotation onto the local rotation each frame, so the turn
 * adds to whatever the transform holds instead of to a stored angle.
 */
#include "Spinner.h"

#include "platform/core/Engine.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace bw {

void Spinner::Describe(ClassInfo<Spinner>& c) {
    c.Field("Axis", &Spinner::Axis);
    c.Field("DegreesPerSecond", &Spinner::DegreesPerSecond);
    c.Field("RandomStart", &Spinner::RandomStart);
}

Status Spinner::Validate() const {
    // Negating the comparison also rejects a NaN length; both rotation methods normalise this
    // axis.
    if (!(glm::length(Axis) > 1e-6f)) return Status::Failure("Axis must not be zero");
    if (!std::isfinite(DegreesPerSecond)) return Status::Failure("DegreesPerSecond must be finite");
    return {};
}

void Spinner::OnStart() {
    if (!RandomStart) return;
    Transform& t = GetTransform();
    const float degrees = GetEngine().GetRandom().Range(0.0f, 360.0f);
    t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(degrees), glm::normalize(Axis)));
}

void Spinner::OnFrame() {
    Transform& t = GetTransform();
    // At 45 degrees per second, a frame of 0.1 s turns 4.5 degrees.
    const float degrees = DegreesPerSecond * GetEngine().GetTime().DeltaTime();
    t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(degrees), glm::normalize(Axis)));
}

}  // namespace bw
