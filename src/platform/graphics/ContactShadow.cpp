/*
 * Checks the patch's two settings and registers them by name.
 */
#include "platform/graphics/ContactShadow.h"

#include <cmath>

namespace bw {

Status ContactShadow::Validate() const {
    // Written as a negated pass so that NaN, which fails every comparison, is refused as well.
    if (!(Radius > 0 && std::isfinite(Radius))) return Status::Failure("Radius must be above 0");
    if (!(Strength >= 0 && Strength <= 1)) return Status::Failure("Strength must be within 0..1");
    return {};
}

void ContactShadow::Describe(ClassInfo<ContactShadow>& c) {
    c.Field("Radius", &ContactShadow::Radius);
    c.Field("Strength", &ContactShadow::Strength);
}

}  // namespace bw
