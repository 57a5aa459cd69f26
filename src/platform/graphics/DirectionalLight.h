#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/graphics/GraphicsComponent.h"

#include <glm/glm.hpp>

namespace bw {

enum class LightShadows { None, Hard, Soft };
const EnumInfo& DescribeEnum(LightShadows);

// Sunlight: parallel rays along its object's forward (+Z) axis. Objects on layers outside CullingMask are not
// lit by it (the "NoLight" layer is left out by default); application-wide shadows (QualitySettings) can switch
// its shadows off.
class DirectionalLight : public GraphicsComponent {
  public:
    GraphicsKind Kind() const override { return GraphicsKind::Light; }

    glm::vec4 Color{1.0f, 0.96f, 0.84f, 1.0f};
    float Intensity = 1.0f;
    LightShadows Shadows = LightShadows::Soft;
    float ShadowStrength = 1.0f;
    int CullingMask = -1 & ~(1 << 1);

    glm::vec3 Direction() const;

    static void Describe(ClassInfo<DirectionalLight>& c);
};

}  // namespace bw
