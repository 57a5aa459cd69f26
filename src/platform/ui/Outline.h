#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace bw {

// An outline drawn around its object's graphic while the component is enabled: a selection highlight.
// EffectDistance is the offset in canvas units (+Y down).
class Outline : public Component {
  public:
    glm::vec4 EffectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 EffectDistance{1.0f, 1.0f};

    static void Describe(ClassInfo<Outline>& c) {
        c.Field("EffectColor", &Outline::EffectColor);
        c.Field("EffectDistance", &Outline::EffectDistance);
    }
};

}  // namespace bw
