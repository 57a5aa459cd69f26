/*
 * Evaluates a Catmull-Rom curve as a pyramid of linear blends over uneven knots. Position turns t
 * into a segment and a local u, and SegmentPoint blends the four control points around it. Set
 * also samples the curve into a table of running lengths, which ParameterAtFraction searches to
 * turn a share of the length back into t.
 */
#include "platform/paths/SplineCurve.h"

#include <algorithm>
#include <cmath>

namespace bw {

namespace {

constexpr int cSamplesPerSegment = 24;

// Linear blend that is `a` at ta and `b` at tb. SegmentPoint also calls it with t outside that
// range, where it extrapolates. An almost empty span returns `a` rather than dividing by zero.
glm::vec3 Mix(const glm::vec3& a, const glm::vec3& b, float ta, float tb, float t) {
    const float span = tb - ta;
    return span > 1e-12f ? a * ((tb - t) / span) + b * ((t - ta) / span) : a;
}

// The knot interval is the distance raised to alpha: for points 4 apart it is 1 at alpha 0, 2 at
// alpha 0.5 and 4 at alpha 1.
float Knot(float previous, const glm::vec3& a, const glm::vec3& b, float alpha) {
    // Coincident points would give a zero knot interval; a tiny one keeps the pyramid defined.
    const float d = std::pow(std::max(glm::length(b - a), 1e-6f), alpha);
    return previous + d;
}

}  // namespace

SplineCurve::SplineCurve(std::vector<glm::vec3> points, bool closed, float alpha) {
    Set(std::move(points), closed, alpha);
}

// The table is built last because it samples the curve through the points, closed flag and alpha
// set above it. Fewer than three points are treated as open.
void SplineCurve::Set(std::vector<glm::vec3> points, bool closed, float alpha) {
    mPoints = std::move(points);
    mClosed = closed && mPoints.size() >= 3;
    mAlpha = std::clamp(alpha, 0.0f, 1.0f);
    BuildLengthTable();
}

int SplineCurve::SegmentCount() const {
    const int n = static_cast<int>(mPoints.size());
    if (n < 2) return 0;
    return mClosed ? n : n - 1;
}

glm::vec3 SplineCurve::ControlPoint(int index) const {
    const int n = static_cast<int>(mPoints.size());
    // Adding n before the second modulo handles negative indices, as % keeps the sign in C++. With
    // n = 4, index -1 gives 3 and index 5 gives 1.
    if (mClosed) return mPoints[static_cast<size_t>(((index % n) + n) % n)];
    // Open ends are extended by mirroring the neighbour, so the curve starts and ends on the end points
    // heading along the first and last legs.
    if (index < 0) return 2.0f * mPoints[0] - mPoints[1];
    if (index >= n) return 2.0f * mPoints[static_cast<size_t>(n - 1)] - mPoints[static_cast<size_t>(n - 2)];
    return mPoints[static_cast<size_t>(index)];
}

// Runs from p1 at u = 0 to p2 at u = 1; p0 and p3 only shape the bend. Three blends over single
// intervals feed two over double intervals, and the last one covers t1..t2.
glm::vec3 SplineCurve::SegmentPoint(int segment, float u) const {
    const glm::vec3 p0 = ControlPoint(segment - 1);
    const glm::vec3 p1 = ControlPoint(segment);
    const glm::vec3 p2 = ControlPoint(segment + 1);
    const glm::vec3 p3 = ControlPoint(segment + 2);
    const float t0 = 0;
    const float t1 = Knot(t0, p0, p1, mAlpha);
    const float t2 = Knot(t1, p1, p2, mAlpha);
    const float t3 = Knot(t2, p2, p3, mAlpha);
    const float t = t1 + (t2 - t1) * u;
    const glm::vec3 a1 = Mix(p0, p1, t0, t1, t);
    const glm::vec3 a2 = Mix(p1, p2, t1, t2, t);
    const glm::vec3 a3 = Mix(p2, p3, t2, t3, t);
    const glm::vec3 b1 = Mix(a1, a2, t0, t2, t);
    const glm::vec3 b2 = Mix(a2, a3, t1, t3, t);
    return Mix(b1, b2, t1, t2, t);
}

glm::vec3 SplineCurve::Position(float t, bool arcLength) const {
    if (mPoints.empty()) return glm::vec3(0.0f);
    if (mPoints.size() == 1) return mPoints[0];
    // The negated test sends NaN to 0 as well.
    if (!(t > 0)) t = 0;
    if (t > 1) t = 1;
    if (arcLength) t = ParameterAtFraction(t);
    const int segments = SegmentCount();
    const float s = t * static_cast<float>(segments);
    // With 3 segments, t = 1 gives s = 3; the cap keeps segment 2 and u becomes 1.
    const int segment = std::min(static_cast<int>(s), segments - 1);
    const float u = s - static_cast<float>(segment);
    // Exact end points, whatever rounding the pyramid does.
    if (u <= 0) return ControlPoint(segment);
    if (u >= 1) return ControlPoint(segment + 1);
    return SegmentPoint(segment, u);
}

// Takes the direction between two nearby samples. For t = -1 both clamp to 0, so b moves out to
// 0.002 to leave a usable step.
glm::vec3 SplineCurve::Tangent(float t, bool arcLength) const {
    constexpr float h = 1e-3f;
    float a = std::clamp(t - h, 0.0f, 1.0f);
    float b = std::clamp(t + h, 0.0f, 1.0f);
    if (b - a < h) {  // pinned at an end: take a one-sided step
        if (a <= 0)
            b = std::min(1.0f, a + 2 * h);
        else
            a = std::max(0.0f, b - 2 * h);
    }
    const glm::vec3 d = Position(b, arcLength) - Position(a, arcLength);
    const float length = glm::length(d);
    return length > 1e-7f ? d / length : glm::vec3(0, 0, 1);
}

void SplineCurve::BuildLengthTable() {
    mCumulative.clear();
    mLength = 0;
    const int segments = SegmentCount();
    if (segments == 0) return;
    const int samples = segments * cSamplesPerSegment;
    mCumulative.reserve(static_cast<size_t>(samples) + 1);
    mCumulative.push_back(0);
    glm::vec3 previous = Position(0);
    for (int i = 1; i <= samples; ++i) {
        // Sampled by even parameter, since the arc-length mapping would read the table being
        // filled.
        const glm::vec3 p = Position(static_cast<float>(i) / static_cast<float>(samples));
        mLength += glm::length(p - previous);
        mCumulative.push_back(mLength);
        previous = p;
    }
}

// Finds the first table entry at or above the target length and interpolates from the one before.
// With entries 0, 4, 8, 10 and fraction 0.5, the target is 5, a quarter of the way from 4 to 8, so
// the result is (1 + 0.25) / 3, about 0.417.
float SplineCurve::ParameterAtFraction(float fraction) const {
    if (mCumulative.size() < 2 || mLength <= 0) return std::clamp(fraction, 0.0f, 1.0f);
    const float target = std::clamp(fraction, 0.0f, 1.0f) * mLength;
    auto it = std::lower_bound(mCumulative.begin(), mCumulative.end(), target);
    if (it == mCumulative.begin()) return 0;
    if (it == mCumulative.end()) return 1;
    const size_t i = static_cast<size_t>(it - mCumulative.begin());
    const float before = mCumulative[i - 1];
    const float span = mCumulative[i] - before;
    const float local = span > 0 ? (target - before) / span : 0;
    return (static_cast<float>(i - 1) + local) / static_cast<float>(mCumulative.size() - 1);
}

}  // namespace bw
