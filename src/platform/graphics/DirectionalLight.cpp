/*
 * Registers the light's settings and the names of its shadow modes, and reads its direction from
 * the transform on each call.
 */
#include "platform/graphics/DirectionalLight.h"

#include "platform/core/Transform.h"

namespace bw {

// The argument's value is ignored; its type picks the overload. The table is built once, on the
// first call.
const EnumInfo& DescribeEnum(LightShadows) {
    static const EnumInfo info{"LightShadows", {{"None", 0}, {"Hard", 1}, {"Soft", 2}}};
    return info;
}

void DirectionalLight::Describe(ClassInfo<DirectionalLight>& c) {
    c.Field("Color", &DirectionalLight::Color);
    c.Field("Intensity", &DirectionalLight::Intensity);
    c.Field("Shadows", &DirectionalLight::Shadows);
    c.Field("ShadowStrength", &DirectionalLight::ShadowStrength);
    c.Field("CullingMask", &DirectionalLight::CullingMask);
}

glm::vec3 DirectionalLight::Direction() const { return GetTransform().Forward(); }

}  // namespace bw
