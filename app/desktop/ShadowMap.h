#pragma once

#include "GlApi.h"

#include "platform/graphics/Bounds.h"
#include "platform/graphics/RenderSnapshot.h"

#include <glm/glm.hpp>

namespace bw {

// The directional light's depth map. Fitted each frame around what the camera
// sees up to the shadow distance (cut down to the box of everything drawn, so a
// small place gets fine texels), snapped to whole texels so shadow edges do not
// crawl as the camera moves.
class ShadowMap {
  public:
    static constexpr int cSize = 2048;

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Init();
    void Fit(const CameraView& camera, const LightView& light, const Bounds& drawn, float distance);
    // Fitted around a fixed box (the static scenery), for a map drawn once and kept.
    void FitAround(const LightView& light, const Bounds& box);
    // Binds the map as the target (cleared) with its viewport; the caller draws
    // the casters.
    void Begin();
    const glm::mat4& LightMatrix() const { return mLightMatrix; }
    GLuint Texture() const { return mTexture; }
    // One texel's size in world units, for the receivers' normal offset.
    float TexelWorld() const { return mTexelWorld; }

  private:
    void Place(const glm::vec3& centre, float radius, const glm::vec3& direction, float reach);

    GLuint mTexture = 0;
    GLuint mFbo = 0;
    glm::mat4 mLightMatrix{1.0f};
    float mTexelWorld = 0.01f;
};

}  // namespace bw
