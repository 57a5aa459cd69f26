#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/graphics/GraphicsComponent.h"

namespace bw {

// A soft dark patch on whatever lies under its object (floor, path, rug, sofa), Radius metres across its middle,
// fading as the object rises above it: what keeps a pet or a person standing on the ground in every frame, with or
// without shadow maps. The object's position is its feet. The renderer draws the nearest few in each frame.
class ContactShadow : public GraphicsComponent {
  public:
    GraphicsKind Kind() const override { return GraphicsKind::ContactShadow; }

    float Radius = 0.4f;
    float Strength = 0.5f;  // 0..1: how much of the light it takes where it is darkest

    Status Validate() const override;
    static void Describe(ClassInfo<ContactShadow>& c);
};

}  // namespace bw
