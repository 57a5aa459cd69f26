/*
 * Names ScreenFilter as the described base and adds the ripple's two settings by name.
 */
#include "platform/effects/DistortionFilter.h"

namespace bw {

void DistortionFilter::Describe(ClassInfo<DistortionFilter>& c) {
    c.Base<ScreenFilter>();
    c.Field("Strength", &DistortionFilter::Strength);
    c.Field("Frequency", &DistortionFilter::Frequency);
}

}  // namespace bw
