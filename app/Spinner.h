#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace bw {

// Demo: turns its object about `Axis` (local) at `DegreesPerSecond`; with `RandomStart` it starts at an angle
// drawn from the run's seeded random, so the seed shows in the state.
class Spinner : public Component {
  public:
    glm::vec3 Axis{0.0f, 1.0f, 0.0f};
    float DegreesPerSecond = 45.0f;
    bool RandomStart = false;

    void OnStart() override;
    void OnFrame() override;
    Status Validate() const override;
    static void Describe(ClassInfo<Spinner>& c);
};

}  // namespace bw
