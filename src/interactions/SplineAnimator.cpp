/*
 * Turns elapsed time into a position along a spline and poses the object there. OnFrame adds
 * scaled frame time to passedTime, raises the completion event when due, then calls ApplyPose,
 * which wraps passedTime plus offSet into 0..1 and samples the curve. passedTime itself is never
 * wrapped; only the value handed to the curve is.
 */
#include "interactions/SplineAnimator.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/paths/Spline.h"

#include <algorithm>
#include <cmath>

namespace bw {

const EnumInfo& DescribeEnum(SplineWrapMode) {
    static const EnumInfo info{"SplineWrapMode",
                               {{"Default", 0}, {"Once", 1}, {"Loop", 2}, {"PingPong", 4}, {"ClampForever", 8}}};
    return info;
}

// With a range of 0 to 1, Loop turns 1.25 into 0.25, and PingPong turns it into 0.75 because the
// second half of its double-length period runs backwards. Default behaves as Loop.
float SplineAnimator::WrapValue(float v, float start, float end, SplineWrapMode mode) {
    const float length = end - start;
    switch (mode) {
        case SplineWrapMode::Default:
        case SplineWrapMode::Loop: {
            if (length <= 0) return start;
            float m = std::fmod(v, length);
            // std::fmod keeps the sign of its first argument, so -0.25 over length 1 stays -0.25
            // until the length is added, giving 0.75.
            if (m < 0) m += length;
            return start + m;
        }
        case SplineWrapMode::Once:
        case SplineWrapMode::ClampForever: return std::clamp(v, start, end);
        case SplineWrapMode::PingPong: {
            if (length <= 0) return start;
            float m = std::fmod(v, 2 * length);
            if (m < 0) m += 2 * length;
            return start + (m <= length ? m : 2 * length - m);
        }
    }
    return v;
}

void SplineAnimator::OnFrame() {
    passedTime += GetEngine().GetTime().DeltaTime() * speed;
    // Completion looks at passedTime without offSet: at offSet 0.25 a Once path reaches its end at
    // 0.75, but the event waits for 1.
    if (passedTime >= 1.0f && OnSplineCompleted.Count() > 0) {
        // A subscriber may destroy this component during Raise, so the reference is tested before
        // any member is touched again.
        Ref<SplineAnimator> self(this);
        OnSplineCompleted.Raise();
        if (!self) return;
    }
    ApplyPose();
}

void SplineAnimator::ApplyPose() {
    const Spline* curve = spline.Get();
    if (!curve || curve->PointCount() < 2) {
        if (!mLoggedNoCurve) {
            mLoggedNoCurve = true;
            Log::Warning("SplineAnimator on \"" + Object().Name() + "\" has no usable spline; it stays in place");
        }
        return;
    }
    const float p = WrapValue(passedTime + offSet, 0.0f, 1.0f, wrapMode);
    GetTransform().SetPositionAndRotation(curve->GetPosition(p), curve->GetRotation(p));
}

void SplineAnimator::Describe(ClassInfo<SplineAnimator>& c) {
    c.Field("spline", &SplineAnimator::spline);
    c.Field("wrapMode", &SplineAnimator::wrapMode);
    c.Field("speed", &SplineAnimator::speed);
    c.Field("offSet", &SplineAnimator::offSet);
    c.Field("passedTime", &SplineAnimator::passedTime);
}

}  // namespace bw
