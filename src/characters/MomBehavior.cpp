/*
 * Picks phone or tablet at random on each enabling and sets prop, animation and, for the tablet,
 * heading to suit; a disturbance hides the phone if she was using it.
 */
#include "characters/MomBehavior.h"

#include "platform/core/Random.h"

namespace bw {

const EnumInfo& DescribeEnum(MomBehavior::MomActivity) {
    static const EnumInfo info{"MomActivity", {{"MobilePhone", 0}, {"iPad", 1}}};
    return info;
}

void MomBehavior::OnEnable() {
    currentActivity = static_cast<MomActivity>(Random::Shared().Range(0, 2));
    if (currentActivity == MomActivity::MobilePhone) {
        SetPropActive(MobilePhone, true);
        SetTrigger("phone_trigger");
    } else {
        SetPropActive(MobilePhone, false);
        // Only the yaw is replaced: world angles of (0, 90, 0) become (0, 180, 0), and pitch and
        // roll keep the values read back.
        glm::vec3 angles = GetTransform().EulerAngles();
        angles.y = 180.0f;
        GetTransform().SetEulerAngles(angles);
        SetTrigger("typing_trigger");
    }
}

void MomBehavior::HandleInteraction() {
    CountBehaviourInteraction();
    if (currentActivity == MomActivity::MobilePhone) SetPropActive(MobilePhone, false);
}

void MomBehavior::Describe(ClassInfo<MomBehavior>& c) {
    c.Base<PeopleBehavior>();
    c.Field("MobilePhone", &MomBehavior::MobilePhone);
    c.Field("currentActivity", &MomBehavior::currentActivity);
}

}  // namespace bw
