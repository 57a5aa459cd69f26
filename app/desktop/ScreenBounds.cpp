#include "ScreenBounds.h"

#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/UIRect.h"

#include <algorithm>

namespace bw {

std::optional<glm::vec4> ScreenBounds(const SceneObject& object, int width, int height) {
    if (!object.ActiveInHierarchy()) return std::nullopt;
    if (const UIRect* rect = object.GetComponent<UIRect>()) {
        const ScreenRect r = rect->ScreenRectangle();
        if (r.Width <= 0 || r.Height <= 0) return std::nullopt;
        return glm::vec4(r.X, r.Y, r.X + r.Width, r.Y + r.Height);
    }
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    const glm::mat4 viewProjection =
        camera->ProjectionMatrix(camera->EffectiveAspect(width, height)) * camera->ViewMatrix();
    glm::vec2 lo(1e30f), hi(-1e30f);
    bool any = false;
    for (const MeshRenderer* renderer : object.GetComponentsInChildren<MeshRenderer>(false)) {
        if (!renderer->IsActiveAndEnabled()) continue;
        const MeshFilter* filter = renderer->Object().GetComponent<MeshFilter>();
        if (!filter || !filter->SharedMesh()) continue;
        const Bounds& b = filter->SharedMesh()->GetBounds();
        const glm::mat4 world = renderer->GetTransform().LocalToWorld();
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner =
                b.center + b.extents * glm::vec3((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
            const glm::vec4 clip = viewProjection * world * glm::vec4(corner, 1.0f);
            // Partly behind the camera: its projection says nothing useful.
            if (clip.w <= 1e-4f) return std::nullopt;
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            const glm::vec2 pixel((ndc.x * 0.5f + 0.5f) * static_cast<float>(width),
                                  (0.5f - ndc.y * 0.5f) * static_cast<float>(height));
            lo = glm::min(lo, pixel);
            hi = glm::max(hi, pixel);
            any = true;
        }
    }
    if (!any) return std::nullopt;
    lo = glm::max(lo, glm::vec2(0.0f));
    hi = glm::min(hi, glm::vec2(static_cast<float>(width), static_cast<float>(height)));
    if (lo.x >= hi.x || lo.y >= hi.y) return std::nullopt;
    return glm::vec4(lo, hi);
}

}  // namespace bw
