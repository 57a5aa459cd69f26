/*
 * Owns a framebuffer with a colour texture and a depth renderbuffer, rebuilt as one set whenever
 * the asked size changes. Resize must succeed before Bind is of use: until then Bind selects
 * framebuffer 0 with an empty viewport.
 */
#include "RenderTarget.h"

namespace bw {

void RenderTarget::Release() {
    if (mFbo) gl::DeleteFramebuffers(1, &mFbo);
    if (mColor) gl::DeleteTextures(1, &mColor);
    if (mDepth) gl::DeleteRenderbuffers(1, &mDepth);
    // Zeroed names keep the destructor from deleting twice and make the next Resize build afresh.
    mFbo = mColor = mDepth = 0;
    mWidth = mHeight = 0;
}

bool RenderTarget::Resize(int width, int height) {
    if (mFbo && width == mWidth && height == mHeight) return true;
    Release();
    gl::GenTextures(1, &mColor);
    gl::BindTexture(GL_TEXTURE_2D, mColor);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps, and this texture has a single level.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::GenRenderbuffers(1, &mDepth);
    gl::BindRenderbuffer(GL_RENDERBUFFER, mDepth);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl::GenFramebuffers(1, &mFbo);
    gl::BindFramebuffer(GL_FRAMEBUFFER, mFbo);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mColor, 0);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepth);
    const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    mWidth = width;
    mHeight = height;
    // A refusal puts the size back to 0, so the same request is tried again next time.
    if (!complete) Release();
    return complete;
}

void RenderTarget::Bind() const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, mFbo);
    gl::Viewport(0, 0, mWidth, mHeight);
}

}  // namespace bw
