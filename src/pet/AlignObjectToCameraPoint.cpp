/*
 * Pins an object to the bottom-left or top-right corner of a camera's view by setting its local x
 * and y. OnStart falls back to the parent's camera, and OnFrame works out the corner anew so that
 * changes in field of view or aspect are followed.
 */
#include "pet/AlignObjectToCameraPoint.h"

#include "platform/core/Log.h"

#include <cmath>

namespace bw {

const EnumInfo& DescribeEnum(Align) {
    // The numbers repeat the values of Align in the header and must change with them.
    static const EnumInfo info{"Align", {{"BottomLeft", 0}, {"TopRight", 1}}};
    return info;
}

void AlignObjectToCameraPoint::Describe(ClassInfo<AlignObjectToCameraPoint>& c) {
    c.Field("camera", &AlignObjectToCameraPoint::camera);
    c.Field("AlignPoint", &AlignObjectToCameraPoint::AlignPoint);
}

void AlignObjectToCameraPoint::OnStart() {
    Log::Info("AlignObjectToCameraPoint");
    if (!camera) {
        if (const SceneObject* parent = Object().Parent()) camera = parent->GetComponent<Camera>();
    }
}

void AlignObjectToCameraPoint::OnFrame() {
    const Camera* view = camera.Get();
    if (!view) return;
    const float fov = view->FieldOfView;
    Transform& own = GetTransform();
    const float z = own.LocalPosition().z;
    // With z 10 and a field of view of 60 degrees, h is 2 * 10 * tan(30°), about 11.55. An aspect
    // of 16:9 makes w about 20.53, so BottomLeft lands at about (-10.26, -5.77, 10).
    const float h = 2.0f * z * std::tan(glm::radians(fov) * 0.5f);
    const float w = h * view->EffectiveAspect();
    if (!std::isfinite(w) || !std::isfinite(h)) return;
    // Two lines every frame; a run that does not want them hides them (Log::Hide, --hide-log).
    Log::Info(Log::Number(fov));
    Log::Info("w/h : " + Log::Number(w) + "/" + Log::Number(h));
    const float sign = AlignPoint == Align::BottomLeft ? -1.0f : 1.0f;
    // Depth is written back unchanged, so the next frame measures the view at the same z.
    own.SetLocalPosition({sign * w * 0.5f, sign * h * 0.5f, z});
}

}  // namespace bw
