/*
 * Shrinks the object at start and schedules a tween that restores the scale it had.
 */
#include "interactions/TransformPop.h"

#include "platform/tween/Tween.h"

namespace bw {

void TransformPop::OnStart() {
    // The scale must be read before it is overwritten; in the other order Pop would tween towards
    // InitialSize and the object would never grow.
    EndSize = GetTransform().LocalScale();
    GetTransform().SetLocalScale(InitialSize);
    Invoke("Pop", Delay);
}

void TransformPop::Pop() { Tween::Scale(Object(), EndSize, Time).SetEase(TweenType); }

void TransformPop::Describe(ClassInfo<TransformPop>& c) {
    c.Field("InitialSize", &TransformPop::InitialSize);
    c.Field("Time", &TransformPop::Time);
    c.Field("Delay", &TransformPop::Delay);
    c.Field("TweenType", &TransformPop::TweenType);
    c.Operation("Pop", &TransformPop::Pop);
}

}  // namespace bw
