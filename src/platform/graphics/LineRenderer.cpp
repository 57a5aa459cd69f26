/*
 * Holds the editable side of a line: the fields exposed by name, the check on its widths, and the
 * edits to its point list. SetPosition only overwrites existing points, so SetPositionCount has to
 * make room first. WorldPositions hands out a fresh list, leaving the stored points in whichever
 * space they were given.
 */
#include "platform/graphics/LineRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <cmath>

namespace bw {

void LineRenderer::Describe(ClassInfo<LineRenderer>& c) {
    c.Field("Positions", &LineRenderer::Positions);
    c.Field("StartWidth", &LineRenderer::StartWidth);
    c.Field("EndWidth", &LineRenderer::EndWidth);
    c.Field("StartColor", &LineRenderer::StartColor);
    c.Field("EndColor", &LineRenderer::EndColor);
    c.Field("UseWorldSpace", &LineRenderer::UseWorldSpace);
}

Status LineRenderer::Validate() const {
    // Infinity passes the >= test, so isfinite is needed to refuse it.
    if (!(StartWidth >= 0 && EndWidth >= 0) || !std::isfinite(StartWidth) || !std::isfinite(EndWidth)) {
        return Status::Failure("StartWidth and EndWidth: must be zero or above");
    }
    return {};
}

void LineRenderer::SetPositionCount(size_t count) {
    // With points A and B, a count of 4 gives A, B, B, B.
    const glm::vec3 fill = Positions.empty() ? glm::vec3(0.0f) : Positions.back();
    Positions.resize(count, fill);
}

void LineRenderer::SetPosition(size_t index, const glm::vec3& position) {
    if (index >= Positions.size()) {
        Log::Warning("LineRenderer on '" + Name() + "': point " + std::to_string(index) + " is past its " +
                     std::to_string(Positions.size()) + " points");
        return;
    }
    Positions[index] = position;
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (UseWorldSpace) return Positions;
    std::vector<glm::vec3> out;
    out.reserve(Positions.size());
    const glm::mat4 toWorld = GetTransform().LocalToWorld();
    // The w of 1 makes the matrix's translation apply to the point.
    for (const glm::vec3& p : Positions) out.push_back(glm::vec3(toWorld * glm::vec4(p, 1.0f)));
    return out;
}

}  // namespace bw
