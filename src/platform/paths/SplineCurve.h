#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace bw {

// A Catmull-Rom curve through control points: it passes through every point, t = 0 at the first and t = 1 at
// the last (or back at the first, when closed). Centripetal by default (alpha 0.5), which never loops or cusps
// inside a segment; alpha 0 is the uniform curve, 1 the chordal one.
//
// Parameter t runs over the segments evenly (each segment gets the same share of t), or, with arc-length
// parametrisation, so that equal steps of t cover equal distances along the curve.
class SplineCurve {
  public:
    SplineCurve() = default;
    SplineCurve(std::vector<glm::vec3> points, bool closed = false, float alpha = 0.5f);

    void Set(std::vector<glm::vec3> points, bool closed = false, float alpha = 0.5f);
    const std::vector<glm::vec3>& Points() const { return mPoints; }
    bool Closed() const { return mClosed; }
    // At least two points.
    bool Usable() const { return mPoints.size() >= 2; }

    glm::vec3 Position(float t, bool arcLength = false) const;
    // Unit direction of travel at t; +Z when the curve has no length there.
    glm::vec3 Tangent(float t, bool arcLength = false) const;
    float Length() const { return mLength; }
    int SegmentCount() const;

    // Maps an arc-length parameter (fraction of the length) to the even-per-segment parameter.
    float ParameterAtFraction(float fraction) const;

  private:
    glm::vec3 SegmentPoint(int segment, float u) const;
    glm::vec3 ControlPoint(int index) const;
    void BuildLengthTable();

    std::vector<glm::vec3> mPoints;
    bool mClosed = false;
    float mAlpha = 0.5f;
    // Cumulative length at evenly spaced parameter samples, for the arc-length mapping.
    std::vector<float> mCumulative;
    float mLength = 0;
};

}  // namespace bw
