#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/core/Ray.h"
#include "platform/graphics/GraphicsComponent.h"
#include "platform/graphics/LayerMask.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>

namespace bw {

// A view into the scene from its object's transform, looking along the transform's +Z with +Y up and +X to the
// right. View space keeps those axes (a left-handed frame); the projection maps it to OpenGL clip space (depth
// -1 at the near plane, +1 at the far plane).
//
// Screen points are pixels from the top-left corner of the screen, Y downwards (as input reports them). The
// viewport is a normalised rectangle of the screen (X, Y of its top-left corner, width, height); pixel
// rectangles are the same in pixels. An Aspect of 0 means "the viewport's width over its height".
class Camera : public GraphicsComponent {
  public:
    GraphicsKind Kind() const override { return GraphicsKind::Camera; }

    float FieldOfView = 60.0f;  // vertical, in degrees
    float Aspect = 0.0f;
    float NearClip = 0.3f;
    float FarClip = 1000.0f;
    bool Orthographic = false;
    float OrthographicSize = 5.0f;  // half the view's height in world units
    glm::vec4 Viewport{0.0f, 0.0f, 1.0f, 1.0f};
    float Depth = 0.0f;    // cameras draw in increasing depth; the highest draws last, on top
    int CullingMask = -1;  // layer bits; -1 is every layer
    glm::vec4 ClearColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool ClearDepthOnly = false;

    // The camera on an active object tagged "MainCamera" that is enabled; else the first enabled camera in scene
    // order; else null. Looks in the current engine's scene.
    static Camera* Main();
    // The first enabled camera on an active object with that tag.
    static Camera* FindTagged(std::string_view tag);

    // What a camera shake adds to where the camera looks from, in the camera's own axes (metres). The transform
    // stays where it is; the view and the eye position include it.
    void SetShakeOffset(const glm::vec3& offset) { mShakeOffset = offset; }
    glm::vec3 ShakeOffset() const { return mShakeOffset; }
    glm::vec3 EyePosition() const;
    // The same for the camera's transform at another pose (where the picture draws it, see DrawnPoses).
    glm::vec3 EyePositionAt(const glm::vec3& position, const glm::quat& rotation) const;

    float EffectiveAspect(int screenWidth, int screenHeight) const;
    float EffectiveAspect() const;
    glm::mat4 ViewMatrix() const;
    static glm::mat4 ViewMatrixAt(const glm::vec3& eye, const glm::quat& rotation);
    glm::mat4 ProjectionMatrix(float aspect) const;
    glm::mat4 ProjectionMatrix() const { return ProjectionMatrix(EffectiveAspect()); }
    uint32_t Mask() const { return static_cast<uint32_t>(CullingMask); }
    bool SeesLayer(int layer) const { return LayerMask::Contains(Mask(), layer); }

    // The viewport in pixels of a screen of that size (X, Y top-left, width, height).
    glm::vec4 PixelRect(int screenWidth, int screenHeight) const;
    glm::vec4 PixelRect() const;
    void SetPixelRect(const glm::vec4& rect, int screenWidth, int screenHeight);
    void SetPixelRect(const glm::vec4& rect);

    // The ray from the near plane through a screen point, with a unit direction. The point at the viewport's
    // centre gives the camera's forward axis.
    Ray ScreenPointToRay(float x, float y, int screenWidth, int screenHeight) const;
    Ray ScreenPointToRay(float x, float y) const;
    // Normalised viewport coordinates (0, 0 top-left .. 1, 1 bottom-right).
    Ray ViewportPointToRay(float u, float v) const;
    // Screen x, y in pixels and z the distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The inverse, for a point `z` in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, int screenWidth, int screenHeight) const;

    Status Validate() const override;
    static void Describe(ClassInfo<Camera>& c);

  private:
    glm::vec3 mShakeOffset{0.0f};
    Ray ViewportRay(float u, float v, float aspect) const;
};

}  // namespace bw
