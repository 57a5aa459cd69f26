/*
 * Picks dancing or guitar at random on each enabling, sets prop and animation to match, and hides
 * the guitar if she was playing when disturbed.
 */
#include "characters/GirlBehavior.h"

#include "platform/core/Random.h"

namespace bw {

const EnumInfo& DescribeEnum(GirlBehavior::GirlActivitiy) {
    static const EnumInfo info{"GirlActivitiy", {{"Dance", 0}, {"Guitar", 1}}};
    return info;
}

void GirlBehavior::OnEnable() {
    // The draw is 0 or 1, cast straight to the enum; a third activity needs a higher bound.
    currentActivity = static_cast<GirlActivitiy>(Random::Shared().Range(0, 2));
    if (currentActivity == GirlActivitiy::Dance) {
        SetPropActive(Guitar, false);
        SetTrigger("dance_trigger");
    } else {
        // Shown explicitly, since an earlier disturbance may have hidden it.
        SetPropActive(Guitar, true);
        SetTrigger("guitar_trigger");
    }
}

void GirlBehavior::HandleInteraction() {
    CountBehaviourInteraction();
    if (currentActivity == GirlActivitiy::Guitar) SetPropActive(Guitar, false);
}

void GirlBehavior::Describe(ClassInfo<GirlBehavior>& c) {
    c.Base<PeopleBehavior>();
    c.Field("Guitar", &GirlBehavior::Guitar);
    c.Field("currentActivity", &GirlBehavior::currentActivity);
}

}  // namespace bw
