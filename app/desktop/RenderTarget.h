#pragma once

#include "GlApi.h"

namespace bw {

// An offscreen colour + depth framebuffer the frame is drawn into, so
// screenshots and post-processing read a picture the window system cannot have
// touched (a hidden, covered or lost window).
class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget() { Release(); }
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes it width x height (again only when the size changed). False when the
    // driver refuses it.
    bool Resize(int width, int height);
    void Bind() const;
    GLuint Framebuffer() const { return mFbo; }
    GLuint ColorTexture() const { return mColor; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

  private:
    void Release();

    GLuint mFbo = 0, mColor = 0, mDepth = 0;
    int mWidth = 0, mHeight = 0;
};

}  // namespace bw
