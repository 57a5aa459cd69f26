/*
 * Turns UTF-8 text into textured quads, using glyphs baked as signed distances into one shared
 * image. Lines and LayOut decode the text, resolve the font path to an index and ask GetGlyph for
 * each character; on a cache miss Bake renders the glyph, packs it into mPixels and sets mDirty.
 * Texture uploads the image when it is dirty, so it should be called after the text has been laid
 * out and with the GL context current. Glyph measures are kept at the bake size and scaled by size
 * / cBakePixels on use.
 */
#include "FontAtlas.h"

#include "platform/core/Log.h"
#include "platform/scene/ContentPaths.h"

#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace bw {

namespace {

constexpr const char* cLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* cCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// The icons (paw, star, diamond, home...) sit in its private-use area, which no text font fills.
constexpr const char* cIconFont = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";

// Reads the whole file; one that cannot be opened and one that is empty both count as failure.
bool ReadAll(const std::filesystem::path& file, std::vector<uint8_t>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

// An opened font with its metrics at bake size. info points into bytes, so bytes must not change
// while the font is in use.
struct FontAtlas::FontFile {
    std::vector<uint8_t> bytes;
    stbtt_fontinfo info{};
    float scale = 1;   // font units to bake pixels
    float ascent = 0;  // bake pixels
    bool ok = false;

    bool Open(const std::filesystem::path& file) {
        if (!ReadAll(file, bytes)) return false;
        // Face 0 is the first font of a .ttc collection, and the only one in a plain .ttf.
        const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) return false;
        // Scales so that ascent minus descent spans 40 pixels. For an ascent of 1500 and a descent
        // of -500 units the scale is 40 / 2000 = 0.02, and ascent becomes 30.
        scale = stbtt_ScaleForPixelHeight(&info, cBakePixels);
        int a = 0, d = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &a, &d, &gap);
        ascent = static_cast<float>(a) * scale;
        ok = true;
        return true;
    }
};

FontAtlas::FontAtlas() : mPixels(static_cast<size_t>(cAtlasSize) * cAtlasSize, 0) {
    // 0, 1 and 2 are the fallbacks every font shares.
    for (const char* file : {cLatinFont, cCjkFont, cIconFont}) {
        auto font = std::make_unique<FontFile>();
        if (!font->Open(file)) Log::Warning(std::string("font ") + file + " could not be read; text falls back");
        // Added even when Open failed, so that the fallback numbers stay fixed; Bake and HasGlyph
        // pass over a font that is not ok.
        mFonts.push_back(std::move(font));
    }
    mFontByPath[""] = 0;
}

FontAtlas::~FontAtlas() {
    // Needs the GL context that made the texture, so the atlas has to go before the context does.
    if (mTexture) gl::DeleteTextures(1, &mTexture);
}

// Decodes the character at i and moves i past it; i must be below s.size(). At least one byte is
// consumed, so the callers' loops always end. A stray or missing continuation byte gives U+FFFD,
// and the byte that broke the sequence is left for the next call.
uint32_t FontAtlas::NextCodepoint(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra == 0) return 0xFFFD;
    // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1 and the mask 0x1F,
    // leaving 3; adding the six bits 0x29 gives 0xE9.
    uint32_t cp = c & (0x3F >> extra);
    while (extra-- > 0) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// The reverse of NextCodepoint: 0x20AC takes the three-byte branch and becomes E2 82 AC.
std::string FontAtlas::Utf8(uint32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

bool FontAtlas::HasGlyph(uint32_t cp) {
    for (const auto& font : mFonts) {
        // Glyph index 0 is the font's "missing" glyph, so it does not count.
        if (font->ok && stbtt_FindGlyphIndex(&font->info, static_cast<int>(cp)) != 0) return true;
    }
    return false;
}

// Loads a font the first time its path is used and returns its place in mFonts. Relative paths are
// resolved through ContentPaths.
int FontAtlas::FontIndex(const std::string& path) {
    auto it = mFontByPath.find(path);
    if (it != mFontByPath.end()) return it->second;
    int index = 0;
    auto font = std::make_unique<FontFile>();
    std::filesystem::path file = path;
    if (file.is_relative()) {
        auto resolved = ContentPaths::ResolveIn("", path);
        file = resolved ? *resolved : std::filesystem::path();
    }
    if (!file.empty() && font->Open(file)) {
        index = static_cast<int>(mFonts.size());
        mFonts.push_back(std::move(font));
    } else {
        Log::Error("font \"" + path + "\" could not be read; the built-in font is used");
    }
    // Failures are remembered as well, as index 0, so a bad path is read and logged only once.
    mFontByPath[path] = index;
    return index;
}

// Renders one glyph into the atlas and fills in its measures in bake pixels. False means this font
// cannot supply it, and the caller then tries another.
bool FontAtlas::Bake(int fontIndex, uint32_t cp, Glyph& out) {
    FontFile& font = *mFonts[static_cast<size_t>(fontIndex)];
    if (!font.ok) return false;
    const int glyph = stbtt_FindGlyphIndex(&font.info, static_cast<int>(cp));
    if (glyph == 0 && cp != ' ') return false;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font.info, glyph, &advance, &bearing);
    out.advance = static_cast<float>(advance) * font.scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The outline lies at value 128 and the value drops by 128 / 5 = 25.6 per pixel, reaching 0
    // just at the edge of the 5-pixel padding.
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&font.info, font.scale, glyph, cPadding, 128, 128.0f / cPadding, &w, &h, &xoff, &yoff);
    // No bitmap means nothing to draw, as for a space, but the advance still moves the pen.
    if (!sdf) {
        out.empty = true;
        return true;
    }
    // Glyphs fill shelves from left to right. At mShelfX 2020 a glyph 30 wide needs 2051, more
    // than 2048, so a new shelf starts below the tallest glyph of this one. The spare pixel keeps
    // linear filtering from picking up a neighbour.
    if (mShelfX + w + 1 > cAtlasSize) {
        mShelfX = 0;
        mShelfY += mShelfHeight + 1;
        mShelfHeight = 0;
    }
    if (mShelfY + h + 1 > cAtlasSize) {
        // Full: start over. Every glyph is baked again as it is next drawn.
        std::fill(mPixels.begin(), mPixels.end(), 0);
        mGlyphs.clear();
        mShelfX = mShelfY = mShelfHeight = 0;
    }
    for (int y = 0; y < h; ++y) {
        std::copy(sdf + y * w, sdf + (y + 1) * w,
                  mPixels.begin() + static_cast<ptrdiff_t>(mShelfY + y) * cAtlasSize + mShelfX);
    }
    stbtt_FreeSDF(sdf, nullptr);
    const float inv = 1.0f / cAtlasSize;
    out.uv0 = glm::vec2(static_cast<float>(mShelfX), static_cast<float>(mShelfY)) * inv;
    out.uv1 = glm::vec2(static_cast<float>(mShelfX + w), static_cast<float>(mShelfY + h)) * inv;
    // yoff counts from the baseline and is negative above it; adding the ascent measures from the
    // top of the line instead. With ascent 30, a yoff of -28 becomes 2.
    out.offset = glm::vec2(static_cast<float>(xoff), static_cast<float>(yoff) + font.ascent);
    out.size = glm::vec2(static_cast<float>(w), static_cast<float>(h));
    out.empty = false;
    mShelfX += w + 1;
    mShelfHeight = std::max(mShelfHeight, h);
    mDirty = true;
    return true;
}

const FontAtlas::Glyph& FontAtlas::GetGlyph(int font, uint32_t cp) {
    // The font fills the upper 32 bits and the character the lower, so the same letter in two
    // fonts has two entries.
    const uint64_t key = (static_cast<uint64_t>(font) << 32) | cp;
    auto it = mGlyphs.find(key);
    if (it != mGlyphs.end()) return it->second;
    Glyph glyph;
    bool found = Bake(font, cp, glyph);
    for (int fallback = 0; !found && fallback < cFallbacks; ++fallback) {
        if (fallback != font) found = Bake(fallback, cp, glyph);
    }
    // The test on 0x25A1 ends the recursion: if no font has the square either, an empty glyph of
    // zero width is stored.
    if (!found && cp != 0x25A1) {
        glyph = GetGlyph(0, 0x25A1);  // a white square for what no font has
    }
    // Stored under the font asked for, even when a fallback supplied it, so the search is not
    // repeated for the next use.
    return mGlyphs[key] = glyph;
}

// A tab moves on to the next stop, every four spaces from the start of the line (a score list lines up on them).
float FontAtlas::NextTabStop(float x, int font, float scale) {
    // At least 1, so the division below works even when the space has no width.
    const float stop = std::max(1.0f, GetGlyph(font, ' ').advance * scale * 4.0f);
    // Moves on even from a stop itself: with stops every 40, x = 39 goes to 40 and x = 40 goes to
    // 80.
    return (std::floor(x / stop) + 1.0f) * stop;
}

float FontAtlas::Kern(int font, uint32_t a, uint32_t b) const {
    const FontFile& f = *mFonts[static_cast<size_t>(font)];
    // A previous character of 0 marks the start of a line or the place after a tab, where there is
    // no pair to kern.
    if (!f.ok || a == 0) return 0;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&f.info, static_cast<int>(a), static_cast<int>(b))) *
           f.scale;
}

// Gives byte ranges without their newlines, and at least one line even for empty text. "a\nb"
// gives 0 to 1 and 2 to 3; a trailing newline adds an empty last line.
std::vector<FontAtlas::Line> FontAtlas::Lines(std::string_view text, const std::string& fontPath, float size) {
    const int font = FontIndex(fontPath);
    const float k = size / cBakePixels;
    std::vector<Line> lines;
    Line line;
    uint32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            line.end = at;
            lines.push_back(line);
            // i is already past the newline, so the next line starts there.
            line = Line{i, i, 0};
            previous = 0;
            continue;
        }
        if (cp == '\t') {
            line.width = NextTabStop(line.width, font, k);
            previous = 0;
            continue;
        }
        line.width += (GetGlyph(font, cp).advance + Kern(font, previous, cp)) * k;
        previous = cp;
    }
    line.end = text.size();
    lines.push_back(line);
    return lines;
}

// Walks a pen along one line and emits a quad for each visible glyph. Newlines are skipped, not
// obeyed, so text of several lines has to be split with Lines first.
void FontAtlas::LayOut(std::string_view text, const std::string& fontPath, float size, glm::vec2 origin,
                       const std::function<void(const Quad&)>& emit) {
    const int font = FontIndex(fontPath);
    const float k = size / cBakePixels;
    float x = origin.x;
    uint32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n' || cp == '\r') continue;
        if (cp == '\t') {
            // Tab stops count from the start of the line, so the origin is taken off before the
            // lookup and added back after.
            x = origin.x + NextTabStop(x - origin.x, font, k);
            previous = 0;
            continue;
        }
        const Glyph& g = GetGlyph(font, cp);
        x += Kern(font, previous, cp) * k;
        if (!g.empty) {
            Quad q;
            // At size 20, k is 0.5, so a glyph baked 30 pixels wide is drawn 15 wide.
            q.p0 = glm::vec2(x, origin.y) + g.offset * k;
            q.p1 = q.p0 + g.size * k;
            q.uv0 = g.uv0;
            q.uv1 = g.uv1;
            emit(q);
        }
        x += g.advance * k;
        previous = cp;
    }
}

GLuint FontAtlas::Texture() {
    if (mTexture == 0) {
        gl::GenTextures(1, &mTexture);
        gl::BindTexture(GL_TEXTURE_2D, mTexture);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // The whole image is sent again after a change, however many glyphs were added. mDirty starts
    // out true, so the first call gives the texture its storage even with nothing baked.
    if (mDirty) {
        gl::BindTexture(GL_TEXTURE_2D, mTexture);
        // The image has one byte per pixel and no padding between rows.
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, cAtlasSize, cAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, mPixels.data());
        mDirty = false;
    }
    return mTexture;
}

}  // namespace bw
