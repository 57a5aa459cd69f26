/*
 * Samples a scene curve in world space on top of SplineCurve. The samplers all go through Curve(),
 * which collects the current points and rebuilds the cached curve only when an input has changed.
 * That cache is mutable, so even const calls write to it and must not run at the same time on
 * several threads.
 */
#include "platform/paths/Spline.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <cmath>
#include <string>

namespace bw {

void Spline::Describe(ClassInfo<Spline>& c) {
    c.Field("Points", &Spline::Points);
    c.Field("FromChildren", &Spline::FromChildren);
    c.Field("Closed", &Spline::Closed);
    c.Field("ConstantSpeed", &Spline::ConstantSpeed);
    c.Field("Alpha", &Spline::Alpha);
}

Status Spline::Validate() const {
    if (!FromChildren && Points.size() < 2) {
        return Status::Failure("Points: a spline needs at least two points, got " + std::to_string(Points.size()) +
                               " (or set FromChildren to use its child objects)");
    }
    // Points are checked even when FromChildren leaves them unused.
    for (size_t i = 0; i < Points.size(); ++i) {
        const glm::vec3& p = Points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            return Status::Failure("Points[" + std::to_string(i) + "]: not a finite position");
        }
    }
    // Written as a negated range test so that NaN is rejected too.
    if (!(Alpha >= 0 && Alpha <= 1)) {
        return Status::Failure("Alpha: must lie in 0..1 (0.5 is centripetal), got " + std::to_string(Alpha));
    }
    return {};
}

void Spline::OnCreate() {
    // Children are only known once the object is placed, so this case is checked here rather than at load.
    if (FromChildren && GetTransform().ChildCount() < 2) {
        Log::Error("Spline on \"" + Name() + "\": FromChildren needs at least two child objects, found " +
                   std::to_string(GetTransform().ChildCount()));
    }
}

// Child positions are added as they are, while Points are local and go through this object's
// matrix. `out` is refilled rather than replaced, which lets the caller reuse its storage.
void Spline::GatherWorldPoints(std::vector<glm::vec3>& out) const {
    out.clear();
    const Transform& t = GetTransform();
    if (FromChildren) {
        for (const Transform* child : t.Children()) out.push_back(child->Position());
    } else {
        const glm::mat4 toWorld = t.LocalToWorld();
        for (const glm::vec3& p : Points) out.push_back(glm::vec3(toWorld * glm::vec4(p, 1)));
    }
}

const SplineCurve& Spline::Curve() const {
    GatherWorldPoints(mScratch);
    // `mBuilt` forces the first build, since an empty point list would equal that of a fresh
    // curve. Closed and Alpha are compared with the raw field values of the last build, because
    // the curve clamps alpha and ignores `closed` below three points; comparing with its own
    // values could rebuild on every call.
    if (!mBuilt || mScratch != mCurve.Points() || mClosedBuilt != Closed || mAlphaBuilt != Alpha) {
        mCurve.Set(mScratch, Closed, Alpha);
        mBuilt = true;
        mClosedBuilt = Closed;
        mAlphaBuilt = Alpha;
    }
    return mCurve;
}

// With no points the curve itself would answer with the world origin, so the object's own position
// is used instead.
glm::vec3 Spline::GetPosition(float t) const {
    const SplineCurve& curve = Curve();
    return curve.Points().empty() ? GetTransform().Position() : curve.Position(t, ConstantSpeed);
}

glm::vec3 Spline::GetTangent(float t) const { return Curve().Tangent(t, ConstantSpeed); }

glm::quat Spline::GetRotation(float t) const {
    const glm::vec3 forward = GetTangent(t);
    // Straight up or down has no roll of its own: keep world +Z as the reference "up" there.
    const glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return Transform::LookRotation(forward, up);
}

float Spline::Length() const { return Curve().Length(); }

int Spline::PointCount() const { return static_cast<int>(Curve().Points().size()); }

}  // namespace bw
