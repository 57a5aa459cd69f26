/*
 * Decides at creation whether a marked object stays: HideByEnv deactivates it when set to Android
 * and leaves it when set to IOS, while HideForTovrinAndroid destroys it.
 */
#include "frontend/BuildMarkers.h"

#include "platform/core/Scene.h"

namespace bw {

void HideByEnv::OnCreate() {
    if (Env == EnvType::Android) Object().SetActive(false);
}

void HideByEnv::Describe(ClassInfo<HideByEnv>& c) { c.Field("Env", &HideByEnv::Env); }

const EnumInfo& DescribeEnum(HideByEnv::EnvType) {
    static const EnumInfo info{"EnvType", {{"Android", 0}, {"IOS", 1}}};
    return info;
}

void HideForTovrinAndroid::OnCreate() { GetScene().Destroy(Object()); }

}  // namespace bw
