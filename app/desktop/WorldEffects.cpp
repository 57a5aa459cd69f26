/*
 * Builds what one camera sees besides meshes as world-space quads on the CPU and blends them over
 * the scene. Draw goes through lines, particles and texts in that order; Quad appends triangles to
 * mVertices, and Flush uploads, draws and empties that list, so quads gathered between two flushes
 * share one texture. A mode number carried by each vertex tells the single shader how to colour
 * it. Init has to succeed before Draw, and Draw relies on the caller's depth test to hide effects
 * behind surfaces.
 */
#include "WorldEffects.h"

#include "FontAtlas.h"
#include "GlVertexLayout.h"
#include "TextureCache.h"

#include "platform/graphics/Material.h"

#include <cstddef>

namespace bw {

namespace {

const char* cVertex = R"(
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
in float aMode;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Split in two because Init places cFogGlsl between the halves: the body uses uFogColor and
// FogFactor, which neither half declares.
const char* cFragmentHead = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
out vec4 oColor;
)";
// The mode is equal at all corners of a quad, so adding 0.5 before the cast only guards against
// interpolation error. Text treats the red channel as a distance field with its edge at 0.5. The
// round particle keeps full alpha out to radius 0.45 and fades to none at 1, with half left at
// 0.725.
const char* cFragmentBody = R"(
void main() {
    vec4 c = vColor;
    int mode = int(vMode + 0.5);
    if (mode == 1) {
        float d = texture(uTexture, vUv).r;
        float w = max(fwidth(d) * 0.75, 0.01);
        c.a *= smoothstep(0.5 - w, 0.5 + w, d);
    } else if (mode == 2) {
        float r = length(vUv * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.45, 1.0, r);
    } else if (mode == 3) {
        c *= texture(uTexture, vUv);
    }
    if (c.a < 0.004) discard;
    float f = FogFactor(length(vWorld - uCameraPosition));
    oColor = vec4(mix(uFogColor.rgb, c.rgb, f), c.a);
}
)";

}  // namespace

WorldEffects::~WorldEffects() {
    if (mVao) gl::DeleteVertexArrays(1, &mVao);
    if (mVbo) gl::DeleteBuffers(1, &mVbo);
}

Status WorldEffects::Init() {
    Status made = mProgram.Create("world effects", cVertex, std::string(cFragmentHead) + cFogGlsl + cFragmentBody,
                                  "aPosition,aUv,aColor,aMode");
    if (!made) return made;
    // Each entry is a float count and an offset in Vertex, in the order of the attribute names
    // given to Create above; a new field needs both lists changed.
    CreateFloatVertexArray(mVao, mVbo, sizeof(Vertex),
                           {{3, offsetof(Vertex, position)},
                            {2, offsetof(Vertex, uv)},
                            {4, offsetof(Vertex, color)},
                            {1, offsetof(Vertex, mode)}});
    return {};
}

void WorldEffects::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, glm::vec2 uv0,
                        glm::vec2 uv1, const glm::vec4& ca, const glm::vec4& cb, float mode) {
    // a-b at uv0.y and colour ca, d-c at uv1.y and colour cb.
    const Vertex va{a, uv0, ca, mode}, vb{b, {uv1.x, uv0.y}, ca, mode};
    const Vertex vc{c, uv1, cb, mode}, vd{d, {uv0.x, uv1.y}, cb, mode};
    mVertices.insert(mVertices.end(), {va, vb, vc, va, vc, vd});
}

int WorldEffects::Flush(GLuint texture) {
    if (mVertices.empty()) return 0;
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    gl::BindVertexArray(mVao);
    gl::BindBuffer(GL_ARRAY_BUFFER, mVbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mVertices.size() * sizeof(Vertex)), mVertices.data(),
                   GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mVertices.size()));
    gl::BindVertexArray(0);
    // Emptied so the next texture starts with its own quads; the vector keeps its capacity for
    // later frames.
    mVertices.clear();
    return 1;
}

int WorldEffects::Draw(const RenderSnapshot& s, const CameraView& camera, FontAtlas& fonts, TextureCache& textures) {
    if (camera.lines.empty() && camera.texts.empty() && camera.particles.empty()) return 0;
    int calls = 0;
    mProgram.Use();
    mProgram.Set("uViewProjection", camera.projection * camera.view);
    mProgram.Set("uCameraPosition", camera.position);
    mProgram.Set("uTexture", 0);
    mProgram.Set("uFogColor", s.fog.color);
    mProgram.Set("uFog",
                 glm::vec4(s.fog.enabled ? 1.0f : 0.0f, static_cast<float>(s.fog.mode), s.fog.density, s.fog.start));
    mProgram.Set("uFogEnd", s.fog.end);
    gl::Enable(GL_BLEND);
    // Alpha has its own factors, so the target gathers coverage: 0.5 drawn over 0.5 leaves 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);

    for (uint32_t index : camera.lines) {
        const LineDraw& line = s.lines[index];
        const size_t n = line.points.size();
        // Comparing i + 1 with n means a line of no points or one draws nothing, and n - 1 is
        // never zero below. Width and colour go by point index, not by distance: three points give
        // 0 to 0.5, then 0.5 to 1.
        for (size_t i = 0; i + 1 < n; ++i) {
            const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
            const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            const glm::vec3 p0 = line.points[i], p1 = line.points[i + 1];
            const glm::vec3 along = p1 - p0;
            if (glm::dot(along, along) < 1e-12f) continue;
            const glm::vec3 mid = (p0 + p1) * 0.5f;
            // Perpendicular to both the segment and the direction to the camera, so the strip
            // turns about its own axis to show its full width.
            glm::vec3 side = glm::cross(along, camera.position - mid);
            if (glm::dot(side, side) < 1e-12f) side = glm::cross(along, glm::vec3(0, 1, 0));
            side = glm::normalize(side) * 0.5f;
            const float w0 = line.startWidth + (line.endWidth - line.startWidth) * t0;
            const float w1 = line.startWidth + (line.endWidth - line.startWidth) * t1;
            const glm::vec4 c0 = glm::mix(line.startColor, line.endColor, t0);
            const glm::vec4 c1 = glm::mix(line.startColor, line.endColor, t1);
            Quad(p0 - side * w0, p0 + side * w0, p1 + side * w1, p1 - side * w1, {0, 0}, {1, 1}, c0, c1, 0);
        }
    }
    calls += Flush(textures.White());

    for (uint32_t index : camera.particles) {
        const ParticleBatch& batch = s.particles[index];
        glm::vec4 tint(1.0f);
        GLuint texture = textures.White();
        float mode = 2;
        if (batch.material) {
            tint = batch.material->Color();
            if (!batch.material->MainTexturePath().empty()) {
                texture = textures.Get(batch.material->MainTexture(), s.frame);
                mode = 3;
            }
        }
        // Billboards face the camera: the view's right and up axes in world space.
        const glm::vec3 right(camera.view[0][0], camera.view[1][0], camera.view[2][0]);
        const glm::vec3 up(camera.view[0][1], camera.view[1][1], camera.view[2][1]);
        for (size_t i = 0; i < batch.positions.size(); ++i) {
            // Missing sizes count as 1 and missing colours as white, so short arrays are not read
            // past their end.
            const float half = (i < batch.sizes.size() ? batch.sizes[i] : 1.0f) * 0.5f;
            const glm::vec4 c = (i < batch.colors.size() ? batch.colors[i] : glm::vec4(1.0f)) * tint;
            const glm::vec3 p = batch.positions[i];
            const glm::vec3 r = right * half, u = up * half;
            Quad(p - r + u, p + r + u, p + r - u, p - r - u, {0, 1}, {1, 0}, c, c, mode);
        }
        // Flushed per batch, as each may bring its own texture; the lines above and the texts
        // below need one flush each.
        calls += Flush(texture);
    }

    for (uint32_t index : camera.texts) {
        const TextDraw& text = s.texts[index];
        const float size = text.lineHeight / 1.2f;
        const auto lines = fonts.Lines(text.text, text.font, size);
        float blockWidth = 0;
        for (const auto& l : lines) blockWidth = std::max(blockWidth, l.width);
        const float blockHeight = fonts.LineHeight(size) * static_cast<float>(lines.size());
        // The anchor counts row by row: 5 is column 2, row 1, so ax is 1 and ay 0.5, the middle of
        // the right edge.
        const int a = static_cast<int>(text.anchor);
        const float ax = (a % 3) * 0.5f,
                    ay = (a / 3) * 0.5f;  // 0 left/top .. 1 right/bottom
        float y = -blockHeight * ay;
        for (const auto& l : lines) {
            const float x = -blockWidth * ax + (blockWidth - l.width) * ax;
            const std::string_view part(text.text.data() + l.begin, l.end - l.begin);
            fonts.LayOut(part, text.font, size, {x, y}, [&](const FontAtlas::Quad& q) {
                // Layout is Y down; the text's plane is Y up.
                auto at = [&](float px, float py) { return glm::vec3(text.world * glm::vec4(px, -py, 0, 1)); };
                Quad(at(q.p0.x, q.p0.y), at(q.p1.x, q.p0.y), at(q.p1.x, q.p1.y), at(q.p0.x, q.p1.y), q.uv0, q.uv1,
                     text.color, text.color, 1);
            });
            y += fonts.LineHeight(size);
        }
    }
    calls += Flush(fonts.Texture());

    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    return calls;
}

}  // namespace bw
