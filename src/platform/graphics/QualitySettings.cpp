/*
 * Holds the shadow switches as file-level values shared by the whole process.
 */
#include "platform/graphics/QualitySettings.h"

#include <algorithm>

namespace bw {

namespace {
ShadowQuality gShadows = ShadowQuality::All;
float gShadowDistance = 150.0f;
}  // namespace

ShadowQuality QualitySettings::Shadows() { return gShadows; }
void QualitySettings::SetShadows(ShadowQuality quality) { gShadows = quality; }
float QualitySettings::ShadowDistance() { return gShadowDistance; }
// A negative distance becomes 0, and so does NaN, because std::max returns its first argument when
// the comparison is false.
void QualitySettings::SetShadowDistance(float distance) { gShadowDistance = std::max(0.0f, distance); }

void QualitySettings::Reset() {
    gShadows = ShadowQuality::All;
    gShadowDistance = 150.0f;
}

}  // namespace bw
