#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/paths/SplineCurve.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace bw {

// A curve in the scene: a centripetal Catmull-Rom spline through `Points` (in this object's local space) or,
// with `FromChildren`, through the positions of this object's direct children in sibling order. Other
// components hold it as a Ref<Spline> field and sample it with a parameter 0..1.
//
// Samples are in world space and follow the object and its children when they move.
class Spline : public Component {
  public:
    std::vector<glm::vec3> Points;
    bool FromChildren = false;
    bool Closed = false;
    // Equal steps of t cover equal distances (arc-length parametrisation) instead of equal shares per segment.
    bool ConstantSpeed = false;
    float Alpha = 0.5f;

    glm::vec3 GetPosition(float t) const;
    // Facing along the curve (+Z along the tangent, +Y as near to world up as it can be).
    glm::quat GetRotation(float t) const;
    glm::vec3 GetTangent(float t) const;
    float Length() const;
    int PointCount() const;
    // The curve as last sampled, in world space.
    const SplineCurve& Curve() const;

    void OnCreate() override;
    Status Validate() const override;
    static void Describe(ClassInfo<Spline>& c);

  private:
    void GatherWorldPoints(std::vector<glm::vec3>& out) const;

    mutable SplineCurve mCurve;
    mutable std::vector<glm::vec3> mScratch;
    mutable bool mBuilt = false;
    mutable bool mClosedBuilt = false;
    mutable float mAlphaBuilt = 0;
};

}  // namespace bw
