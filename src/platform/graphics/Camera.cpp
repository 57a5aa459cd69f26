/*
 * Converts between world space, the camera's view and clip spaces, and screen pixels, and finds
 * the camera to use in the current engine's scene. World points go through ViewMatrix,
 * ProjectionMatrix and then PixelRect; screen points go the other way, through viewport fractions
 * to a ray built straight from the field of view or orthographic size, without inverting a matrix.
 * Overloads without a screen size take it from Screen and forward to the explicit ones. The
 * projection, the rays and the automatic aspect expect field values that pass Validate.
 */
#include "platform/graphics/Camera.h"

#include "platform/core/Engine.h"
#include "platform/graphics/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace bw {

namespace {
Scene* CurrentScene() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->CurrentScene() : nullptr;
}
}  // namespace

void Camera::Describe(ClassInfo<Camera>& c) {
    c.Field("FieldOfView", &Camera::FieldOfView);
    c.Field("Aspect", &Camera::Aspect);
    c.Field("NearClip", &Camera::NearClip);
    c.Field("FarClip", &Camera::FarClip);
    c.Field("Orthographic", &Camera::Orthographic);
    c.Field("OrthographicSize", &Camera::OrthographicSize);
    c.Field("Viewport", &Camera::Viewport);
    c.Field("Depth", &Camera::Depth);
    c.Field("CullingMask", &Camera::CullingMask);
    c.Field("ClearColor", &Camera::ClearColor);
    c.Field("ClearDepthOnly", &Camera::ClearDepthOnly);
}

Status Camera::Validate() const {
    // The tests are written as negated passes because NaN fails every comparison and is refused
    // this way too.
    if (!(FieldOfView > 0 && FieldOfView < 180)) return Status::Failure("FieldOfView: must be between 0 and 180");
    if (!(NearClip > 0)) return Status::Failure("NearClip: must be above zero");
    if (!(FarClip > NearClip)) return Status::Failure("FarClip: must be beyond NearClip");
    if (!(OrthographicSize > 0)) return Status::Failure("OrthographicSize: must be above zero");
    // Infinity would pass `>= 0`, hence the separate finite check.
    if (!(Aspect >= 0) || !std::isfinite(Aspect)) return Status::Failure("Aspect: must be 0 (automatic) or above");
    if (!(Viewport.z > 0 && Viewport.w > 0)) return Status::Failure("Viewport: width and height must be above zero");
    return {};
}

Camera* Camera::FindTagged(std::string_view tag) {
    Scene* scene = CurrentScene();
    if (!scene) return nullptr;
    // The search goes on past tagged objects whose cameras are switched off, so a disabled one
    // doesn't hide a running one behind it.
    for (SceneObject* object : scene->FindAllWithTag(tag)) {
        for (Camera* camera : object->GetComponents<Camera>()) {
            if (camera->IsActiveAndEnabled()) return camera;
        }
    }
    return nullptr;
}

Camera* Camera::Main() {
    if (Camera* tagged = FindTagged("MainCamera")) return tagged;
    Scene* scene = CurrentScene();
    if (!scene) return nullptr;
    // The first running camera in scene order; the scene keeps the running ones, so this costs the cameras only.
    Camera* first = nullptr;
    scene->ForEachRunning<Camera>([&](Camera& camera) {
        // Keeps the earliest camera seen so far, so the result doesn't depend on the order in
        // which ForEachRunning visits them.
        if (!first || Scene::PrecedesInSceneOrder(camera.Object(), first->Object())) first = &camera;
    });
    return first;
}

float Camera::EffectiveAspect(int screenWidth, int screenHeight) const {
    if (Aspect > 0) return Aspect;
    const glm::vec4 rect = PixelRect(screenWidth, screenHeight);
    // A viewport covering the left half of a 1920 x 1080 screen gives 960 / 1080, about 0.89. A
    // screen without height gives 1 instead of a division by zero.
    return rect.w > 0 ? rect.z / rect.w : 1.0f;
}

float Camera::EffectiveAspect() const { return EffectiveAspect(Screen::Width(), Screen::Height()); }

glm::vec3 Camera::EyePosition() const {
    const Transform& t = GetTransform();
    // Without a shake the rotation isn't needed, so it isn't fetched.
    if (mShakeOffset == glm::vec3(0.0f)) return t.Position();
    return EyePositionAt(t.Position(), t.Rotation());
}

glm::vec3 Camera::EyePositionAt(const glm::vec3& position, const glm::quat& rotation) const {
    if (mShakeOffset == glm::vec3(0.0f)) return position;
    // The offset is in the camera's own axes, so it has to be rotated before it can be added to a
    // world position.
    return position + rotation * mShakeOffset;
}

glm::mat4 Camera::ViewMatrix() const { return ViewMatrixAt(EyePosition(), GetTransform().Rotation()); }

glm::mat4 Camera::ViewMatrixAt(const glm::vec3& eye, const glm::quat& rotation) {
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), eye) * glm::mat4_cast(rotation);
    // Built from position and rotation alone, so scale on the camera's object doesn't stretch the
    // picture.
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (Orthographic) {
        // A size of 5 with an aspect of 2 shows 20 units across and 10 units up.
        const float h = OrthographicSize, w = OrthographicSize * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, NearClip, FarClip);
    }
    return glm::perspectiveLH_NO(glm::radians(FieldOfView), aspect, NearClip, FarClip);
}

glm::vec4 Camera::PixelRect(int screenWidth, int screenHeight) const {
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    return {Viewport.x * w, Viewport.y * h, Viewport.z * w, Viewport.w * h};
}

glm::vec4 Camera::PixelRect() const { return PixelRect(Screen::Width(), Screen::Height()); }

void Camera::SetPixelRect(const glm::vec4& rect, int screenWidth, int screenHeight) {
    // At least one pixel each way, so a screen of size zero doesn't put infinities or NaN into
    // Viewport.
    const float w = static_cast<float>(std::max(1, screenWidth)), h = static_cast<float>(std::max(1, screenHeight));
    Viewport = {rect.x / w, rect.y / h, rect.z / w, rect.w / h};
}

void Camera::SetPixelRect(const glm::vec4& rect) { SetPixelRect(rect, Screen::Width(), Screen::Height()); }

Ray Camera::ViewportRay(float u, float v, float aspect) const {
    const Transform& t = GetTransform();
    const glm::quat rotation = t.Rotation();
    // Normalised device coordinates: x right, y up, both -1..1 across the viewport.
    const float nx = u * 2.0f - 1.0f, ny = 1.0f - v * 2.0f;
    Ray ray;
    if (Orthographic) {
        // Parallel rays differ in origin, not direction: the viewport point is placed on the near
        // plane and each ray runs along forward.
        const glm::vec3 local(nx * OrthographicSize * aspect, ny * OrthographicSize, NearClip);
        ray.origin = t.Position() + rotation * local;
        ray.direction = rotation * glm::vec3(0, 0, 1);
    } else {
        // Half the view's height at distance 1. With a field of view of 60 degrees it is about
        // 0.577, so at aspect 2 the right edge lies at x = 1.155.
        const float tanHalf = std::tan(glm::radians(FieldOfView) * 0.5f);
        const glm::vec3 local(nx * tanHalf * aspect, ny * tanHalf, 1.0f);
        // `local` has a z of 1, so multiplying by NearClip lands exactly on the near plane. This
        // must use the unnormalised vector; only the direction is brought to unit length.
        ray.origin = t.Position() + rotation * (local * NearClip);
        ray.direction = glm::normalize(rotation * local);
    }
    return ray;
}

Ray Camera::ScreenPointToRay(float x, float y, int screenWidth, int screenHeight) const {
    const glm::vec4 rect = PixelRect(screenWidth, screenHeight);
    // For a rectangle starting at 960 and 960 wide, x = 1440 gives 0.5. A viewport without width
    // or height falls back to its centre. Points outside the rectangle aren't clamped and give
    // rays outside the view.
    const float u = rect.z > 0 ? (x - rect.x) / rect.z : 0.5f;
    const float v = rect.w > 0 ? (y - rect.y) / rect.w : 0.5f;
    return ViewportRay(u, v, EffectiveAspect(screenWidth, screenHeight));
}

Ray Camera::ScreenPointToRay(float x, float y) const {
    return ScreenPointToRay(x, y, Screen::Width(), Screen::Height());
}

Ray Camera::ViewportPointToRay(float u, float v) const { return ViewportRay(u, v, EffectiveAspect()); }

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(EffectiveAspect(screenWidth, screenHeight)) * view;
    // In perspective, clip.w is the depth in front of the camera, so a point level with the eye
    // would divide by zero. Negative values are kept for points behind the camera; callers tell
    // those by the negative z in the result.
    const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    const glm::vec4 rect = PixelRect(screenWidth, screenHeight);
    // Clip space has Y up and the screen has Y down, hence the flip: ndc.y = 1 lands on the
    // rectangle's top edge, -1 on its bottom.
    return {rect.x + (ndc.x + 1.0f) * 0.5f * rect.z, rect.y + (1.0f - ndc.y) * 0.5f * rect.w, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return WorldToScreenPoint(world, Screen::Width(), Screen::Height());
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, int screenWidth, int screenHeight) const {
    const Ray ray = ScreenPointToRay(screen.x, screen.y, screenWidth, screenHeight);
    const glm::vec3 forward = GetTransform().Forward();
    // screen.z is measured along forward, not along the ray. A ray at 60 degrees to forward has a
    // cosine of 0.5, so a depth of 10 needs 20 units along it.
    const float along = glm::dot(ray.direction, forward);
    // Depth counts from the camera, while an orthographic ray starts on the near plane, so its
    // origin is moved back by NearClip. Perspective rays all pass through the camera's position,
    // so that serves as their start.
    const glm::vec3 eye = Orthographic ? ray.origin - forward * NearClip : GetTransform().Position();
    return eye + ray.direction * (along > 1e-6f ? screen.z / along : screen.z);
}

}  // namespace bw
