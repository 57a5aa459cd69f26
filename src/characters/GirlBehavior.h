#pragma once

#include "characters/PeopleBehavior.h"

namespace bw {

// The girl dances or plays her guitar, picked afresh each time she is enabled; disturbed, she puts the guitar
// down.
class GirlBehavior : public PeopleBehavior {
  public:
    enum class GirlActivitiy { Dance = 0, Guitar = 1 };

    Ref<SceneObject> Guitar;
    GirlActivitiy currentActivity = GirlActivitiy::Dance;

    void OnEnable() override;
    void HandleInteraction() override;

    static void Describe(ClassInfo<GirlBehavior>& c);
};

const EnumInfo& DescribeEnum(GirlBehavior::GirlActivitiy);

}  // namespace bw
