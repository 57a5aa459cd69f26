#pragma once

#include "GlApi.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// The game's fonts as signed-distance glyphs in one texture, baked on demand
// from the strings drawn, so text stays sharp at any size and any language the
// fonts cover. The font of a text is its path (under content/, or an absolute
// file); empty or unreadable gives the built-in Latin font. A glyph the font
// lacks comes from the built-in font, then from the CJK font, then from the
// icon font, then shows as a box.
class FontAtlas {
  public:
    static constexpr int cAtlasSize = 2048;
    static constexpr float cBakePixels = 40.0f;  // glyph height the distances are baked at
    static constexpr int cPadding = 5;
    static constexpr int cFallbacks = 3;  // the Latin, CJK and icon fonts

    struct Quad {
        glm::vec2 p0, p1;    // pixels (or any unit the size was given in), Y down,
                             // from the text's origin
        glm::vec2 uv0, uv1;  // atlas coordinates
    };
    struct Line {
        size_t begin = 0, end = 0;  // byte range in the text
        float width = 0;
    };

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    GLuint Texture();
    // The distance between lines for text of `size` (the height a capital letter
    // block is laid out in).
    float LineHeight(float size) const { return size * 1.2f; }
    // Splits at newlines and measures each line.
    std::vector<Line> Lines(std::string_view text, const std::string& font, float size);
    // Every glyph of one line whose top-left corner is `origin`.
    void LayOut(std::string_view line, const std::string& font, float size, glm::vec2 origin,
                const std::function<void(const Quad&)>& emit);

    static uint32_t NextCodepoint(std::string_view text, size_t& i);
    static std::string Utf8(uint32_t codepoint);
    // Whether any font, fallbacks included, has a glyph for it.
    bool HasGlyph(uint32_t codepoint);

  private:
    struct FontFile;
    struct Glyph {
        glm::vec2 uv0{0}, uv1{0};
        glm::vec2 offset{0};  // top-left of the bitmap from the pen, at bake size
        glm::vec2 size{0};
        float advance = 0;
        bool empty = true;
    };
    int FontIndex(const std::string& path);
    const Glyph& GetGlyph(int font, uint32_t codepoint);
    bool Bake(int font, uint32_t codepoint, Glyph& out);
    float NextTabStop(float x, int font, float scale);
    float Kern(int font, uint32_t a, uint32_t b) const;

    std::vector<std::unique_ptr<FontFile>> mFonts;
    std::map<std::string, int, std::less<>> mFontByPath;
    std::map<uint64_t, Glyph> mGlyphs;
    std::vector<uint8_t> mPixels;
    int mShelfX = 0, mShelfY = 0, mShelfHeight = 0;
    GLuint mTexture = 0;
    bool mDirty = true;
};

}  // namespace bw
