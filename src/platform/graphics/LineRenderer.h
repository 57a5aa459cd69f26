#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/graphics/GraphicsComponent.h"

#include <glm/glm.hpp>

#include <vector>

namespace bw {

// A strip through Positions, in world space (or in its object's space with UseWorldSpace off), its width and
// colour going from the start values at the first point to the end values at the last. Hidden with the
// enabled flag; fewer than two points draw nothing.
class LineRenderer : public GraphicsComponent {
  public:
    GraphicsKind Kind() const override { return GraphicsKind::Line; }

    std::vector<glm::vec3> Positions;
    float StartWidth = 0.1f;
    float EndWidth = 0.1f;
    glm::vec4 StartColor{1.0f};
    glm::vec4 EndColor{1.0f};
    bool UseWorldSpace = true;

    size_t PositionCount() const { return Positions.size(); }
    // Grows with copies of the last point (or the origin), or drops the last ones.
    void SetPositionCount(size_t count);
    // Out of range: logged, nothing changes.
    void SetPosition(size_t index, const glm::vec3& position);
    void SetWidth(float start, float end) {
        StartWidth = start;
        EndWidth = end;
    }
    void SetColors(const glm::vec4& start, const glm::vec4& end) {
        StartColor = start;
        EndColor = end;
    }
    // The points in world space.
    std::vector<glm::vec3> WorldPositions() const;

    Status Validate() const override;
    static void Describe(ClassInfo<LineRenderer>& c);
};

}  // namespace bw
