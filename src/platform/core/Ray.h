#pragma once

#include <glm/glm.hpp>

namespace bw {

// A half-line in world space, shared by camera rays and physics queries. `direction` is unit length when the
// engine makes it (camera rays); queries accept any non-zero length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace bw
