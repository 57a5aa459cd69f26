/*
 * Keeps a depth texture seen from the light and the matrix that maps the world into it. Init comes
 * first; then Fit or FitAround chooses a sphere to cover and Place builds the matrix for it, and
 * Begin clears the map for the casters. The matrix used to draw the casters has to be the one the
 * receivers sample with, so a new fit calls for a redraw.
 */
#include "ShadowMap.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace bw {

ShadowMap::~ShadowMap() {
    if (mFbo) gl::DeleteFramebuffers(1, &mFbo);
    if (mTexture) gl::DeleteTextures(1, &mTexture);
}

bool ShadowMap::Init() {
    gl::GenTextures(1, &mTexture);
    gl::BindTexture(GL_TEXTURE_2D, mTexture);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, cSize, cSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                   nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of a depth comparison instead of the depth, so linear filtering
    // blends lit and shadowed texels.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::GenFramebuffers(1, &mFbo);
    gl::BindFramebuffer(GL_FRAMEBUFFER, mFbo);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, mTexture, 0);
    // There is no colour attachment, so colour output and reading are switched off.
    const GLenum none = GL_NONE;
    gl::DrawBuffers(1, &none);
    gl::ReadBuffer(GL_NONE);
    const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void ShadowMap::Fit(const CameraView& camera, const LightView& light, const Bounds& drawn, float distance) {
    // The corners of the camera's view between its near plane and `distance`.
    const glm::mat4 inverse = glm::inverse(camera.projection * camera.view);
    const glm::vec4 far = camera.projection * glm::vec4(0, 0, std::max(distance, 0.5f), 1);
    // A distance beyond the far plane is clamped to 1, which is that plane.
    const float farNdc = std::clamp(far.z / far.w, -1.0f, 1.0f);
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? farNdc : -1.0f, 1.0f);
        glm::vec4 p = inverse * ndc;
        p /= p.w;
        lo = glm::min(lo, glm::vec3(p));
        hi = glm::max(hi, glm::vec3(p));
    }
    lo = glm::max(lo, drawn.Min());
    hi = glm::min(hi, drawn.Max());
    // The view and the drawn box do not overlap, so the whole box is used instead of an inside-out
    // one.
    if (glm::any(glm::greaterThan(lo, hi))) {
        lo = drawn.Min();
        hi = drawn.Max();
    }
    const glm::vec3 centre = (lo + hi) * 0.5f;
    const float radius = std::max(glm::length(hi - lo) * 0.5f, 1.0f);
    // Casters outside the fitted box but between it and the light still cast.
    Place(centre, radius, light.direction, radius + std::max(glm::length(drawn.extents) * 2.0f, 20.0f));
}

void ShadowMap::FitAround(const LightView& light, const Bounds& box) {
    const float radius = std::max(glm::length(box.extents), 1.0f);
    // The eye sits one unit outside the sphere: radius 10 gives a reach of 11 and a far plane at
    // 22, past the sphere's end at 21.
    Place(box.center, radius, light.direction, radius + 1.0f);
}

void ShadowMap::Place(const glm::vec3& centre, float radius, const glm::vec3& direction, float reach) {
    const glm::vec3 dir = glm::normalize(direction);
    // A light shining almost straight up or down would be parallel to the y axis, and lookAt needs
    // an up vector that is not.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAtLH(centre - dir * reach, centre, up);
    mTexelWorld = 2.0f * radius / cSize;
    // Snap the centre to whole texels in light space.
    glm::vec4 lc = view * glm::vec4(centre, 1);
    lc.x = std::floor(lc.x / mTexelWorld) * mTexelWorld;
    lc.y = std::floor(lc.y / mTexelWorld) * mTexelWorld;
    const glm::mat4 projection = glm::orthoLH_NO(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius,
                                                 std::max(0.01f, lc.z - reach), lc.z + radius + 1.0f);
    mLightMatrix = projection * view;
}

void ShadowMap::Begin() {
    gl::BindFramebuffer(GL_FRAMEBUFFER, mFbo);
    gl::Viewport(0, 0, cSize, cSize);
    // glClear obeys the depth mask, so with writes off the old depths would stay.
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace bw
