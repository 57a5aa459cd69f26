#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace bw {

// Demo: moves its object back and forth along `Direction` at `Speed`, turning round every `ReverseAfter`
// seconds through a deferred call to its own "Reverse".
class Mover : public Component {
  public:
    glm::vec3 Direction{1.0f, 0.0f, 0.0f};
    float Speed = 1.0f;
    float ReverseAfter = 2.0f;

    void Reverse();
    int Reversals() const { return mReversals; }

    void OnStart() override;
    void OnFrame() override;
    Status Validate() const override;
    static void Describe(ClassInfo<Mover>& c);

  private:
    float mSign = 1.0f;
    int mReversals = 0;
};

}  // namespace bw
