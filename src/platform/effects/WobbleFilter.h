#pragma once

#include "platform/effects/ScreenFilter.h"

#include <glm/glm.hpp>

namespace bw {

// The drunk view: the image sways in a slow figure of eight. Amplitude is a fraction of the screen size, Speed
// in sways per second.
class WobbleFilter : public ScreenFilter {
  public:
    float Amplitude = 0.02f;
    float Speed = 0.5f;

    static void Describe(ClassInfo<WobbleFilter>& c);

    // How far the image is shifted at `seconds` (game time), in screen fractions, Intensity applied.
    glm::vec2 Offset(double seconds) const;
};

}  // namespace bw
