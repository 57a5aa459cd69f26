#pragma once

#include "characters/PeopleBehavior.h"

#include <glm/glm.hpp>

namespace bw {

// The gardener chops wood at his block; disturbed, he goes back to his place and resumes chopping 20 s later.
class GardenerBehavior : public PeopleBehavior {
  public:
    static constexpr float ResumeSeconds = 20.0f;

    // Run-time: where he chops (local position, world Euler angles), taken at the start step.
    glm::vec3 initialPosition{0.0f};
    glm::vec3 initialRotation{0.0f};

    void OnStart() override;
    void HandleInteraction() override;
    void StartChopping();

    static void Describe(ClassInfo<GardenerBehavior>& c);
};

}  // namespace bw
