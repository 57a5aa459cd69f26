#pragma once

#include "FontAtlas.h"
#include "MeshCache.h"
#include "PostFilters.h"
#include "RenderTarget.h"
#include "TextureCache.h"
#include "UiRenderer.h"
#include "WorldRenderer.h"

#include "platform/core/Result.h"

#include <memory>

namespace bw {

class Engine;
class Texture;

// One picture of the game: the world from the engine's latest render snapshot,
// the screen filters, then the UI, drawn into an offscreen target of the
// window's drawable size and copied to the window. The finished picture stays
// readable (ReadPixels) until the next frame, for screenshots and
// ScreenCapture.
class DesktopRenderer {
  public:
    struct Stats {
        int drawCalls = 0;
        int worldDrawCalls = 0;
        int uiDrawCalls = 0;
        int instances = 0;
        size_t meshesOnGpu = 0;
    };

    DesktopRenderer();
    ~DesktopRenderer();

    // Needs the GL context current and the entry points loaded.
    Status Init();
    void Render(Engine& engine, int width, int height);
    // Copies the finished picture to the window's framebuffer (the caller swaps).
    void Present(int width, int height);
    // The finished picture, top row first; scaled (nearest) when the size asked
    // differs.
    std::shared_ptr<Texture> ReadPixels(int width, int height);
    const Stats& LastStats() const { return mStats; }

  private:
    MeshCache mMeshes;
    TextureCache mTextures;
    FontAtlas mFonts;
    WorldRenderer mWorld;
    UiRenderer mUi;
    PostFilters mFilters;
    RenderTarget mScene, mFiltered;
    const RenderTarget* mFinal = nullptr;
    Stats mStats;
};

}  // namespace bw
