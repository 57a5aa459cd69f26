/*
 * Draws the 2D layer over the bound framebuffer. Render sets the blend state, collects the
 * rectangles of the canvas graphics, draws the touch controls and then walks the canvases in draw
 * order. Images go through DrawImage, which hands icons to DrawIcon and radial fills to
 * DrawRadial; text is wrapped and placed by DrawText. They share one Batch2D, so what is added
 * later lies on top, and the clip set on it holds until it is changed. Rectangles are x, y, width,
 * height in pixels, with y pointing down.
 */
#include "UiRenderer.h"

#include "FontAtlas.h"
#include "TextureCache.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/TouchButton.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

#include <cmath>

namespace bw {

namespace {

glm::vec4 ToRect(const ScreenRect& r) { return {r.X, r.Y, r.Width, r.Height}; }

// The overlap of two rectangles: (0, 0, 100, 50) and (80, 10, 100, 100) give (80, 10, 20, 40).
// Sizes stop at 0, because Render reads a negative width as no clip at all.
glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// Fills lines greedily, word by word. With room for eight characters of equal width, "one two
// three" becomes "one two" and "three". A word wider than the limit stays whole on its own line,
// and an empty paragraph still gives a line, so blank lines keep their height.
std::vector<std::string> UiRenderer::Wrap(const std::string& text, const std::string& font, float size, float width) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t newline = text.find('\n', start);
        if (newline == std::string::npos) newline = text.size();
        const std::string paragraph = text.substr(start, newline - start);
        std::string line;
        size_t i = 0;
        while (i <= paragraph.size()) {
            size_t space = paragraph.find(' ', i);
            if (space == std::string::npos) space = paragraph.size();
            const std::string word = paragraph.substr(i, space - i);
            const std::string candidate = line.empty() ? word : line + " " + word;
            // Checking `line` first keeps an overlong first word from pushing an empty line ahead
            // of it.
            if (!line.empty() && mFonts.Lines(candidate, font, size).front().width > width) {
                out.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            i = space + 1;
        }
        out.push_back(line);
        start = newline + 1;
    }
    return out;
}

// Places the lines as one block. The rectangle sets the wrap width but does not clip, so a centred
// block that is too tall sticks out equally above and below.
void UiRenderer::DrawText(const std::string& text, const std::string& font, float size, const glm::vec4& rect,
                          int alignment, const glm::vec4& color, bool wrap) {
    if (text.empty() || size <= 0 || color.a <= 0) return;
    std::vector<std::string> lines;
    if (wrap) {
        lines = Wrap(text, font, size, rect.z);
    } else {
        for (const auto& l : mFonts.Lines(text, font, size)) lines.push_back(text.substr(l.begin, l.end - l.begin));
    }
    const float lineHeight = mFonts.LineHeight(size);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Alignment counts 0 to 8 along rows from the top left: 5 is column 2, row 1, so ax is 1
    // (right) and ay 0.5 (middle).
    const float ax = static_cast<float>(alignment % 3) * 0.5f, ay = static_cast<float>(alignment / 3) * 0.5f;
    // Half the spare line height goes above the text: at line height 24 and size 20 it starts 2
    // pixels lower.
    float y = rect.y + (rect.w - blockHeight) * ay + (lineHeight - size) * 0.5f;
    mBatch.SetTexture(mFonts.Texture());
    for (const std::string& line : lines) {
        const float w = mFonts.Lines(line, font, size).front().width;
        const float x = rect.x + (rect.z - w) * ax;
        mFonts.LayOut(line, font, size, {std::round(x), std::round(y)}, [&](const FontAtlas::Quad& q) {
            mBatch.Quad(q.p0, q.p1, q.uv0, q.uv1, color, Batch2D::Mode::Text);
        });
        y += lineHeight;
    }
    // Glyphs baked while laying out this text reach the texture before it draws.
    mFonts.Texture();
}

// Fans triangles from the centre to the rectangle's edge, so a full sweep covers the whole
// rectangle, not a circle. DrawImage has to set the texture first.
void UiRenderer::DrawRadial(const Image& image, const glm::vec4& rect, const glm::vec4& color, glm::vec2 uv0,
                            glm::vec2 uv1) {
    constexpr int cSegments = 96;
    const glm::vec2 centre(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
    const glm::vec2 half(rect.z * 0.5f, rect.w * 0.5f);
    // With y down these are bottom, right, top and left.
    static const glm::vec2 starts[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    const glm::vec2 start = starts[std::clamp(image.FillOrigin, 0, 3)];
    // With y down a positive angle turns clockwise: from the top (0, -1) a quarter turn leads to
    // (1, 0), the right.
    const float sweep = image.FillAmount() * 6.2831853f * (image.FillClockwise ? 1.0f : -1.0f);
    auto point = [&](float angle) {
        const float c = std::cos(angle), s = std::sin(angle);
        const glm::vec2 d(start.x * c - start.y * s, start.x * s + start.y * c);
        // Stretches the direction to the first edge it meets. An axis with almost no movement gets
        // a huge distance instead of a division by zero, so the other axis decides.
        const float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                                 std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
        return centre + d * t;
    };
    auto vertex = [&](glm::vec2 p) {
        const glm::vec2 f = (p - glm::vec2(rect.x, rect.y)) / glm::vec2(rect.z, rect.w);
        const glm::vec2 uv(uv0.x + (uv1.x - uv0.x) * f.x, uv0.y + (uv1.y - uv0.y) * f.y);
        return Batch2D::Vertex{p, uv, color, {0, 0}, {0, 0, 0, 0}};
    };
    // Slices stay near 3.75 degrees whatever the amount: a quarter fill takes 24 of the 96.
    const int steps = std::max(1, static_cast<int>(std::ceil(cSegments * image.FillAmount())));
    for (int i = 0; i < steps; ++i) {
        const float a0 = sweep * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
        mBatch.Triangle(vertex(centre), vertex(point(a0)), vertex(point(a1)));
    }
}

void UiRenderer::DrawIcon(const Image& image, const glm::vec4& rect, const glm::vec4& color) {
    const glm::vec2 centre(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
    const float radius = std::min(rect.z, rect.w) * 0.5f;
    const glm::vec4 shade(0.0f, 0.0f, 0.0f, 0.22f * color.a);
    // The shadow falls at least one pixel, so it still shows under tiny icons; a radius of 50
    // drops it by 4.
    const glm::vec2 drop(0.0f, std::max(1.0f, radius * 0.08f));
    const uint32_t cp = Icons::Codepoint(image.Icon);
    if (cp != 0 && mFonts.HasGlyph(cp)) {
        // The icon font's glyphs fill about 0.9 of the text size they are laid out at.
        const std::string glyph = FontAtlas::Utf8(cp);
        const float size = radius * 2.0f * 0.92f;
        DrawText(glyph, "", size, rect + glm::vec4(drop, 0, 0), 4, shade, false);
        DrawText(glyph, "", size, rect, 4, color, false);
        return;
    }
    // The coin, and any icon whose font is missing: a minted disc with a rim, an inner ring and a glint.
    const glm::vec4 rim(glm::vec3(color) * 0.78f, color.a);
    const glm::vec4 ring(glm::vec3(color) * 0.86f, color.a);
    mBatch.Ring(centre + drop, radius, radius, shade);
    // Painted from back to front: the face at 0.8 of the radius leaves the outer fifth of this
    // disc showing as the rim.
    mBatch.Ring(centre, radius, radius, rim);
    mBatch.Ring(centre, radius * 0.8f, radius * 0.8f, color);
    mBatch.Ring(centre, radius * 0.56f, std::max(1.0f, radius * 0.1f), ring);
    mBatch.Ring(centre - glm::vec2(radius * 0.32f), radius * 0.16f, radius * 0.16f,
                {1.0f, 1.0f, 1.0f, 0.55f * color.a});
}

// An icon wins over a sprite and ignores the fill. With no sprite, or one that failed to load, a
// rounded rectangle in the image's colour is drawn instead.
void UiRenderer::DrawImage(const Image& image, const glm::vec4& rect, float scale, uint64_t frame) {
    const glm::vec4 color = image.DrawColor();
    if (color.a <= 0 || rect.z <= 0 || rect.w <= 0) return;
    if (!image.Icon.empty()) {
        DrawIcon(image, rect, color);
        return;
    }
    GLuint texture = image.Sprite.empty() ? 0 : mTextures.Sprite(image.Sprite, frame);
    const float amount = image.FillAmount();
    glm::vec4 r = rect;
    // Texture v runs bottom to top (the texture is stored flipped for GL).
    glm::vec2 uv0(0, 1), uv1(1, 0);
    if (image.Fill == FillMethod::Horizontal) {
        r.z = rect.z * amount;
        // Rectangle and uv are cut together, so the sprite is uncovered and not squeezed. At 0.25
        // from the right, x 10 and width 200 become x 160 and width 50, sampling u from 0.75 to 1.
        if (image.FillOrigin == 1) {
            r.x = rect.x + rect.z - r.z;
            uv0.x = 1 - amount;
        } else {
            uv1.x = amount;
        }
    } else if (image.Fill == FillMethod::Vertical) {
        r.w = rect.w * amount;
        if (image.FillOrigin == 1) {
            uv1.y = 1 - amount;
        } else {
            // From the bottom at 0.25, y 50 and height 100 become y 125 and height 25, with v
            // running from 0.25 to 0.
            r.y = rect.y + rect.w - r.w;
            uv0.y = amount;
        }
    }
    if (image.Fill != FillMethod::None && amount <= 0) return;
    if (image.Fill == FillMethod::Radial360) {
        mBatch.SetTexture(texture ? texture : mTextures.White());
        DrawRadial(image, rect, color, uv0, uv1);
        return;
    }
    if (texture) {
        mBatch.SetTexture(texture);
        mBatch.Quad({r.x, r.y}, {r.x + r.z, r.y + r.w}, uv0, uv1, color, Batch2D::Mode::Texture);
    } else {
        // The radius is worked out in canvas units from the unfilled size, then scaled to pixels.
        // The cap at half the shorter side matters for short fills: a bar cut to 10 pixels wide
        // gets at most 5.
        const float radius = image.CornerRadiusFor(rect.z / scale, rect.w / scale) * scale;
        mBatch.RoundedRect({r.x, r.y}, {r.x + r.z, r.y + r.w}, std::min(radius, std::min(r.z, r.w) * 0.5f), color);
    }
}

void UiRenderer::DrawControls(Engine& engine, const std::vector<glm::vec4>& drawnRects) {
    const Scene& scene = engine.CurrentScene();
    for (VirtualJoystick* stick : scene.FindComponents<VirtualJoystick>()) {
        if (!stick->IsActiveAndEnabled()) continue;
        const float alpha = stick->AcceptsInput() ? 1.0f : 0.4f;
        const glm::vec2 centre = stick->Center;
        const float radius = stick->Radius;
        mBatch.Ring(centre, radius, radius, {0.10f, 0.08f, 0.12f, 0.18f * alpha});
        mBatch.Ring(centre, radius, std::max(3.0f, radius * 0.05f), {1.0f, 0.98f, 0.94f, 0.70f * alpha});
        // Vertical is negated because screen y points down. At full push with radius 100, the
        // knob's centre moves 60 pixels and its edge reaches 98, just inside the ring.
        const glm::vec2 knob = centre + glm::vec2(stick->Horizontal(), -stick->Vertical()) * radius * 0.6f;
        mBatch.Ring(knob + glm::vec2(0, 3), radius * 0.38f, radius, {0.0f, 0.0f, 0.0f, 0.18f * alpha});
        mBatch.Ring(knob, radius * 0.38f, radius, {1.0f, 0.97f, 0.92f, 0.85f * alpha});
    }
    // Touch buttons with no UI image of their own get a faint rounded pad so a
    // player can find them.
    for (TouchButton* button : scene.FindComponents<TouchButton>()) {
        if (!button->IsActiveAndEnabled()) continue;
        const ScreenRect area = button->ScreenArea();
        const glm::vec2 centre(area.X + area.Width * 0.5f, area.Y + area.Height * 0.5f);
        bool covered = false;
        for (const glm::vec4& r : drawnRects) {
            // A graphic counts as the button's own picture when it holds the button's centre and
            // is under three times its size both ways. For a 100 by 100 button, a 250 pixel square
            // hides the pad but a full-screen panel does not.
            if (centre.x >= r.x && centre.x <= r.x + r.z && centre.y >= r.y && centre.y <= r.y + r.w &&
                r.z < area.Width * 3 && r.w < area.Height * 3) {
                covered = true;
                break;
            }
        }
        if (covered) continue;
        const float radius = std::min(area.Width, area.Height) * 0.5f;
        const glm::vec4 fill = button->Held() ? glm::vec4(1.0f, 0.95f, 0.85f, 0.55f) : glm::vec4(1, 1, 1, 0.28f);
        mBatch.Ring(centre, radius, radius, fill);
        mBatch.Ring(centre, radius, std::max(3.0f, radius * 0.06f), {1.0f, 0.98f, 0.94f, 0.75f});
    }
}

// Returns the draw calls of this call alone, as the counts are reset first. Depth test and face
// culling are left off, so a 3D pass that follows has to turn on what it needs.
int UiRenderer::Render(Engine& engine, int width, int height, uint64_t frame) {
    mBatch.ResetStats();
    mBatch.Begin(width, height);
    gl::Viewport(0, 0, width, height);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    // Separate alpha factors keep an opaque target opaque: source alpha 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    std::vector<glm::vec4> drawnRects;
    // The sticks lie under the HUD's own buttons and panels.
    std::vector<Canvas*> canvases;
    const Selectable* highlighted = nullptr;  // chosen from the keyboard or a gamepad: drawn with a ring
    if (UISystem* ui = engine.GetSubsystem<UISystem>()) {
        canvases = ui->CanvasesInDrawOrder();
        highlighted = ui->Highlighted();
    }
    // Gathered in a pass of its own, because the controls are drawn before the canvases but depend
    // on what these cover.
    for (Canvas* canvas : canvases) {
        for (const Canvas::Node& node : canvas->Nodes()) {
            if (node.graphic) drawnRects.push_back(ToRect(node.screenRect));
        }
    }
    DrawControls(engine, drawnRects);
    for (Canvas* canvas : canvases) {
        const float scale = canvas->Scale();
        const auto& nodes = canvas->Nodes();
        for (const Canvas::Node& node : nodes) {
            Graphic* graphic = node.graphic;
            if (!graphic || !graphic->IsActiveAndEnabled()) continue;
            glm::vec4 clip(-1);
            // Follows the chain of clipping nodes until a negative index and keeps their common
            // area. Without a clipping node the -1 goes to SetClip unchanged, meaning no clip.
            for (int c = node.clip; c >= 0; c = nodes[static_cast<size_t>(c)].clip) {
                const glm::vec4 r = ToRect(nodes[static_cast<size_t>(c)].screenRect);
                clip = clip.z < 0 ? r : Intersect(clip, r);
            }
            if (clip.z == 0 || clip.w == 0) continue;
            mBatch.SetClip(clip);
            const glm::vec4 rect = ToRect(node.screenRect);
            const Outline* outline = node.object->GetComponent<Outline>();
            const bool outlined = outline && outline->Enabled();
            if (auto* image = dynamic_cast<Image*>(graphic)) {
                if (highlighted && node.selectable == highlighted) {
                    // The ring is a larger box drawn under the image. At scale 2 a 100 by 40 image
                    // gets a margin of 10 and a radius of min(12, 10) + 10 = 20.
                    const float margin = 5.0f * scale;
                    const float radius = std::min(6.0f * scale, std::min(rect.z, rect.w) * 0.25f) + margin;
                    mBatch.RoundedRect({rect.x - margin, rect.y - margin},
                                       {rect.x + rect.z + margin, rect.y + rect.w + margin}, radius,
                                       glm::vec4(1.0f, 0.84f, 0.28f, 0.95f));
                }
                if (outlined) {
                    const glm::vec2 d = outline->EffectDistance * scale;
                    // Adding the outline's width to the image's own radius keeps the two curves
                    // parallel at the corners.
                    const float radius = image->CornerRadiusFor(rect.z / scale, rect.w / scale) * scale + std::abs(d.x);
                    mBatch.RoundedRect({rect.x - std::abs(d.x), rect.y - std::abs(d.y)},
                                       {rect.x + rect.z + std::abs(d.x), rect.y + rect.w + std::abs(d.y)}, radius,
                                       outline->EffectColor);
                }
                DrawImage(*image, rect, scale, frame);
            } else if (auto* text = dynamic_cast<Text*>(graphic)) {
                const float size = static_cast<float>(text->FontSize) * scale * node.scale;
                const std::string shown = text->VisibleText();
                const int alignment = static_cast<int>(text->Alignment);
                if (outlined) {
                    const glm::vec2 d = outline->EffectDistance * scale;
                    // Four copies shifted along the diagonals go under the text, which is drawn
                    // last and leaves a rim of them showing.
                    for (glm::vec2 o :
                         {glm::vec2(d.x, d.y), glm::vec2(-d.x, d.y), glm::vec2(d.x, -d.y), glm::vec2(-d.x, -d.y)}) {
                        DrawText(shown, text->FontPath, size, rect + glm::vec4(o, 0, 0), alignment,
                                 outline->EffectColor, true);
                    }
                }
                DrawText(shown, text->FontPath, size, rect, alignment, text->DrawColor(), true);
            }
        }
        mBatch.SetClip(glm::vec4(-1));
    }
    mBatch.End();
    gl::Disable(GL_BLEND);
    return mBatch.DrawCalls();
}

}  // namespace bw
