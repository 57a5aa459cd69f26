/*
 * Builds a frame in stages and keeps the result offscreen. Render draws the world into mScene,
 * lets the screen filters read that picture and write into mFiltered, then adds the UI, so the
 * filters never touch the UI. mFinal points at whichever target holds the finished picture, and
 * Present and ReadPixels both work from it, so Render comes before them in each frame. Init has to
 * succeed before the first Render.
 */
#include "DesktopRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/effects/ScreenFilter.h"
#include "platform/graphics/GraphicsSystem.h"
#include "platform/graphics/Texture.h"

namespace bw {

// The caches are declared before mWorld and mUi in the class, so they exist when passed in here
// and outlive both on destruction.
DesktopRenderer::DesktopRenderer() : mWorld(mMeshes, mTextures, mFonts), mUi(mFonts, mTextures) {}

DesktopRenderer::~DesktopRenderer() = default;

Status DesktopRenderer::Init() {
    if (Status s = mWorld.Init(); !s) return s;
    if (Status s = mUi.Init(); !s) return s;
    if (Status s = mFilters.Init(); !s) return s;
    return {};
}

void DesktopRenderer::Render(Engine& engine, int width, int height) {
    mStats = Stats{};
    // With no area to draw, such as a minimised window, mFinal keeps pointing at the previous
    // picture while the stats read zero.
    if (width <= 0 || height <= 0) return;
    if (!mScene.Resize(width, height)) {
        Log::Error("the offscreen frame of " + std::to_string(width) + "x" + std::to_string(height) +
                   " could not be made");
        // A null mFinal makes Present clear the window to black and ReadPixels return a black
        // texture.
        mFinal = nullptr;
        return;
    }
    const GraphicsSystem* graphics = engine.GetSubsystem<GraphicsSystem>();
    const uint64_t frame = graphics ? graphics->Snapshot().frame : 0;
    mScene.Bind();
    // glClear obeys the depth mask, so with depth writes left off by an earlier pass the old depth
    // values would survive the clear.
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0.08f, 0.07f, 0.09f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const double seconds = engine.GetTime().GameTime();
    if (graphics) {
        mWorld.Render(graphics->Snapshot(), width, height, static_cast<float>(seconds));
        mStats.worldDrawCalls = mWorld.LastStats().drawCalls;
        mStats.instances = mWorld.LastStats().instances;
    }
    mFinal = &mScene;
    const std::vector<ScreenFilter*> filters = ScreenFilter::Applied(engine.CurrentScene());
    // A pass cannot safely sample the texture it is drawing to, hence the second target. If that
    // target cannot be made, the unfiltered scene stays the final picture.
    if (!filters.empty() && mFiltered.Resize(width, height)) {
        mFiltered.Bind();
        mStats.worldDrawCalls += mFilters.Apply(mScene.ColorTexture(), filters, seconds);
        mFinal = &mFiltered;
    }
    mStats.uiDrawCalls = mUi.Render(engine, width, height, frame);
    mStats.drawCalls = mStats.worldDrawCalls + mStats.uiDrawCalls;
    mStats.meshesOnGpu = mMeshes.Size();
    // Meshes and textures nobody drew for ten seconds go.
    mMeshes.Trim(frame, 600);
    mTextures.Trim(frame, 600);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void DesktopRenderer::Present(int width, int height) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, width, height);
    if (!mFinal) {
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        return;
    }
    // Only the read binding moves to the finished picture; the draw binding is still the window
    // from the bind above.
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, mFinal->Framebuffer());
    gl::BlitFramebuffer(0, 0, mFinal->Width(), mFinal->Height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::shared_ptr<Texture> DesktopRenderer::ReadPixels(int width, int height) {
    auto texture = std::make_shared<Texture>(std::max(width, 1), std::max(height, 1), TextureFormat::Rgb24);
    if (!mFinal) {
        texture->Fill(Color32(0, 0, 0, 255));
        return texture;
    }
    const int w = mFinal->Width(), h = mFinal->Height();
    std::vector<Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    gl::BindFramebuffer(GL_FRAMEBUFFER, mFinal->Framebuffer());
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    std::vector<Color32> out(static_cast<size_t>(texture->Width()) * static_cast<size_t>(texture->Height()));
    // Maps each output pixel to its nearest source pixel. With h = 1080 and an output 540 high,
    // row 0 reads GL row 1079 and row 539 reads row 1.
    for (int y = 0; y < texture->Height(); ++y) {
        // GL's rows start at the bottom.
        const int sy = h - 1 - (y * h / texture->Height());
        for (int x = 0; x < texture->Width(); ++x) {
            Color32 c = pixels[static_cast<size_t>(sy) * static_cast<size_t>(w) +
                               static_cast<size_t>(x * w / texture->Width())];
            // Blending can leave any alpha in the target, but the picture counts as opaque.
            c.a = 255;
            out[static_cast<size_t>(y) * static_cast<size_t>(texture->Width()) + static_cast<size_t>(x)] = c;
        }
    }
    (void)texture->SetPixels32(0, 0, texture->Width(), texture->Height(), out);
    texture->Apply();
    return texture;
}

}  // namespace bw
