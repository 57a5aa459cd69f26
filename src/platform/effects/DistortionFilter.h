#pragma once

#include "platform/effects/ScreenFilter.h"

namespace bw {

// The dreamy view: the image ripples outwards from the centre. Strength is the largest displacement as a
// fraction of the screen, Frequency the ripples across it.
class DistortionFilter : public ScreenFilter {
  public:
    float Strength = 0.05f;
    float Frequency = 4;

    static void Describe(ClassInfo<DistortionFilter>& c);
};

}  // namespace bw
