#pragma once

#include "Batch2D.h"

#include "platform/core/Result.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace bw {

class Canvas;
class Engine;
class FontAtlas;
class Image;
class Text;
class TextureCache;

// Draws the game's screen-space UI over the world: canvases bottom first, each
// object's graphic in the canvas's draw order (Images with their sprite, colour
// and fill; Texts in the game's fonts, aligned and wrapped in their rectangle;
// outlines), clipped by scroll views. Plain images are panels with softly
// rounded corners. The on-screen joystick is drawn as a ring with its knob
// where the stick is.
class UiRenderer {
  public:
    UiRenderer(FontAtlas& fonts, TextureCache& textures) : mFonts(fonts), mTextures(textures) {}

    Status Init() { return mBatch.Init(); }
    // Draws into the bound framebuffer of width x height pixels. Returns the draw
    // calls made.
    int Render(Engine& engine, int width, int height, uint64_t frame);

    // A line of text laid out into `rect` (x, y, w, h pixels) with `alignment`
    // 0..8 (upper-left .. lower-right).
    void DrawText(const std::string& text, const std::string& font, float size, const glm::vec4& rect, int alignment,
                  const glm::vec4& color, bool wrap);

  private:
    void DrawIcon(const Image& image, const glm::vec4& rect, const glm::vec4& color);
    void DrawImage(const Image& image, const glm::vec4& rect, float scale, uint64_t frame);
    void DrawRadial(const Image& image, const glm::vec4& rect, const glm::vec4& color, glm::vec2 uv0, glm::vec2 uv1);
    void DrawControls(Engine& engine, const std::vector<glm::vec4>& drawnRects);
    std::vector<std::string> Wrap(const std::string& text, const std::string& font, float size, float width);

    FontAtlas& mFonts;
    TextureCache& mTextures;
    Batch2D mBatch;
};

}  // namespace bw
