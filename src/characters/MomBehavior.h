#pragma once

#include "characters/PeopleBehavior.h"

namespace bw {

// The mum is on her phone, or turns round (yaw 180) to type on her tablet, picked afresh each time she is
// enabled; disturbed, she puts the phone away.
class MomBehavior : public PeopleBehavior {
  public:
    enum class MomActivity { MobilePhone = 0, iPad = 1 };

    Ref<SceneObject> MobilePhone;
    MomActivity currentActivity = MomActivity::MobilePhone;

    void OnEnable() override;
    void HandleInteraction() override;

    static void Describe(ClassInfo<MomBehavior>& c);
};

const EnumInfo& DescribeEnum(MomBehavior::MomActivity);

}  // namespace bw
