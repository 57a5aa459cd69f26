/*
 * Registers the wobble's fields on top of the base filter's and turns game time into an image
 * shift.
 */
#include "platform/effects/WobbleFilter.h"

#include <cmath>

namespace bw {

void WobbleFilter::Describe(ClassInfo<WobbleFilter>& c) {
    c.Base<ScreenFilter>();
    c.Field("Amplitude", &WobbleFilter::Amplitude);
    c.Field("Speed", &WobbleFilter::Speed);
}

glm::vec2 WobbleFilter::Offset(double seconds) const {
    const double phase = 2.0 * 3.14159265358979 * Speed * seconds;
    const float a = Amplitude * Intensity;
    // Y swings twice per sway at half the width, which closes the eight.
    return {a * static_cast<float>(std::sin(phase)), a * 0.5f * static_cast<float>(std::sin(2.0 * phase))};
}

}  // namespace bw
