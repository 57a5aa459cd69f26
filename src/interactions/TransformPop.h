#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/tween/Ease.h"

#include <glm/glm.hpp>

namespace bw {

// Pops its object into view: at the start step the scale set in the scene is kept as EndSize and the object
// shrinks to InitialSize; after Delay it grows back to EndSize over Time with the TweenType easing.
class TransformPop : public Component {
  public:
    glm::vec3 InitialSize{0.0f};
    float Time = 0.0f;
    float Delay = 0.0f;
    Ease TweenType = Ease::Linear;
    glm::vec3 EndSize{1.0f};

    void OnStart() override;
    void Pop();

    static void Describe(ClassInfo<TransformPop>& c);
};

}  // namespace bw
