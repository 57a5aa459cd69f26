#pragma once

#include "interactions/CompletionEvent.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

class Spline;

// What a path animator does past the end of its path. The values are those stored in scene data.
enum class SplineWrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };
const EnumInfo& DescribeEnum(SplineWrapMode);

// Moves its object along a spline while enabled: `speed` path lengths per second from where it left off, the
// object's world position and rotation taken from the curve. Once the accumulated parameter reaches 1 it raises
// OnSplineCompleted every frame while enabled; subscribers stop it by disabling the component. Without a usable
// curve the object stays where it is (logged once).
class SplineAnimator : public Component {
  public:
    Ref<Spline> spline;
    SplineWrapMode wrapMode = SplineWrapMode::Once;
    float speed = 1.0f;
    float offSet = 0.0f;
    float passedTime = 0.0f;
    CompletionEvent OnSplineCompleted;

    void OnFrame() override;

    // Places the object at the curve's pose for the current parameter.
    void ApplyPose();
    static float WrapValue(float v, float start, float end, SplineWrapMode mode);

    static void Describe(ClassInfo<SplineAnimator>& c);

  private:
    bool mLoggedNoCurve = false;
};

}  // namespace bw
