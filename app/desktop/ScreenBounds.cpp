/*
 * Turns an object into a pixel rectangle with y pointing down. UI elements hand over their
 * laid-out rectangle and need no camera; for meshes and ground shade, a Projector made for the
 * main camera takes in world boxes through Add and gives their common rectangle, cut to the
 * screen, through Result.
 */
#include "ScreenBounds.h"

#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/ContactShadow.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/UIRect.h"

#include <algorithm>

namespace bw {

namespace {

// Gathers the screen rectangle of boxes seen by the main camera; any corner behind the camera spoils it.
class Projector {
  public:
    Projector(const Camera& camera, int width, int height)
        : mViewProjection(camera.ProjectionMatrix(camera.EffectiveAspect(width, height)) * camera.ViewMatrix()),
          mSize(static_cast<float>(width), static_cast<float>(height)) {}

    void Add(const Bounds& b, const glm::mat4& world) {
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i pick the sign on each axis: 5 (binary 101) is +x, -y, +z.
            const glm::vec3 corner =
                b.center + b.extents * glm::vec3((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
            const glm::vec4 clip = mViewProjection * world * glm::vec4(corner, 1.0f);
            // Partly behind the camera: its projection says nothing useful.
            if (clip.w <= 1e-4f) mBehind = true;
            // The flag stays set for the projector's life, so one corner behind the camera voids
            // the boxes added before and after it too.
            if (mBehind) return;
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            // NDC y points up and pixel y down, hence the minus: on an 800 by 600 screen (0, 0)
            // lands on (400, 300) and (1, 1) on (800, 0).
            const glm::vec2 pixel((ndc.x * 0.5f + 0.5f) * mSize.x, (0.5f - ndc.y * 0.5f) * mSize.y);
            mLo = glm::min(mLo, pixel);
            mHi = glm::max(mHi, pixel);
            mAny = true;
        }
    }

    std::optional<glm::vec4> Result() const {
        if (!mAny || mBehind) return std::nullopt;
        const glm::vec2 lo = glm::max(mLo, glm::vec2(0.0f));
        const glm::vec2 hi = glm::min(mHi, mSize);
        // A box wholly off one side ends up with its low edge at or past its high edge after the
        // cut.
        if (lo.x >= hi.x || lo.y >= hi.y) return std::nullopt;
        return glm::vec4(lo, hi);
    }

  private:
    glm::mat4 mViewProjection;
    glm::vec2 mSize;
    glm::vec2 mLo{1e30f}, mHi{-1e30f};
    bool mAny = false, mBehind = false;
};

}  // namespace

std::optional<glm::vec4> ScreenBounds(const SceneObject& object, int width, int height) {
    if (!object.ActiveInHierarchy()) return std::nullopt;
    if (const UIRect* rect = object.GetComponent<UIRect>()) {
        const ScreenRect r = rect->ScreenRectangle();
        if (r.Width <= 0 || r.Height <= 0) return std::nullopt;
        return glm::vec4(r.X, r.Y, r.X + r.Width, r.Y + r.Height);
    }
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    Projector projector(*camera, width, height);
    for (const MeshRenderer* renderer : object.GetComponentsInChildren<MeshRenderer>(false)) {
        if (!renderer->IsActiveAndEnabled()) continue;
        const MeshFilter* filter = renderer->Object().GetComponent<MeshFilter>();
        if (!filter || !filter->SharedMesh()) continue;
        projector.Add(filter->SharedMesh()->GetBounds(), renderer->GetTransform().LocalToWorld());
    }
    return projector.Result();
}

std::optional<glm::vec4> ShadeScreenBounds(const SceneObject& object, int width, int height) {
    if (!object.ActiveInHierarchy()) return std::nullopt;
    const ContactShadow* shade = object.GetComponentInChildren<ContactShadow>(false);
    const Camera* camera = Camera::Main();
    if (!shade || !shade->IsActiveAndEnabled() || !camera) return std::nullopt;
    Projector projector(*camera, width, height);
    const glm::vec3 feet = shade->GetTransform().Position();
    // The feet are already in world space, so the matrix is the identity and Radius counts as
    // world units: 0.5 gives a flat square one unit across.
    projector.Add(Bounds{feet, glm::vec3(shade->Radius, 0.0f, shade->Radius)}, glm::mat4(1.0f));
    return projector.Result();
}

}  // namespace bw
