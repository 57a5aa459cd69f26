/*
 * Gathers coloured triangles in one vertex list and draws them together with a single shader,
 * which picks the look from a mode number stored in each vertex. Because the mode travels with the
 * vertices, texture, text, rounded and ring shapes can share a draw call. A change of texture or
 * clip rectangle draws what is waiting first. Call Init once with a GL context current, then
 * Begin, the shapes and End for each pass.
 */
#include "Batch2D.h"

#include "GlVertexLayout.h"

#include <cstddef>

namespace bw {

namespace {

// Maps pixels to clip space: on a screen 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5. Y is
// negated because clip space points up while the pixels count down.
const char* cVertex = R"(
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
in vec2 aLocal;
in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vParams = aParams;
    vec2 ndc = aPosition / uScreen * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// Adding 0.5 before the cast rounds the interpolated mode to the nearest whole number. Mode 2
// measures the signed distance to a rounded box: with half size 50 by 20 and radius 5, the point
// (50, 0) gives q = (5, -15), distance 0 and so half coverage, which softens the edge over one
// pixel.
const char* cFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vParams;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    int mode = int(vParams.x + 0.5);
    if (mode == 1) {
        float d = texture(uTexture, vUv).r;
        float w = max(fwidth(d) * 0.75, 0.01);
        float a = smoothstep(0.5 - w, 0.5 + w, d);
        oColor = vec4(vColor.rgb, vColor.a * a);
    } else if (mode == 2) {
        vec2 q = abs(vLocal) - vParams.zw + vParams.y;
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.y;
        float a = clamp(0.5 - dist, 0.0, 1.0);
        oColor = vec4(vColor.rgb, vColor.a * a);
    } else if (mode == 3) {
        float r = length(vLocal);
        float outer = clamp(vParams.z - r + 0.5, 0.0, 1.0);
        float inner = clamp(r - (vParams.z - vParams.y) + 0.5, 0.0, 1.0);
        oColor = vec4(vColor.rgb, vColor.a * outer * inner);
    } else {
        oColor = texture(uTexture, vUv) * vColor;
    }
}
)";

}  // namespace

Batch2D::~Batch2D() {
    if (mVao) gl::DeleteVertexArrays(1, &mVao);
    if (mVbo) gl::DeleteBuffers(1, &mVbo);
}

Status Batch2D::Init() {
    Status made = mProgram.Create("UI", cVertex, cFragment, "aPosition,aUv,aColor,aLocal,aParams");
    if (!made) return made;
    // The sizes and order here match the attribute names given to Create and the shader's inputs;
    // a new Vertex field has to be added in all of these places.
    CreateFloatVertexArray(mVao, mVbo, sizeof(Vertex),
                           {{2, offsetof(Vertex, position)},
                            {2, offsetof(Vertex, uv)},
                            {4, offsetof(Vertex, color)},
                            {2, offsetof(Vertex, local)},
                            {4, offsetof(Vertex, params)}});
    return {};
}

void Batch2D::Begin(int width, int height) {
    // At least 1, because the vertex shader divides by the screen size.
    mWidth = width > 0 ? width : 1;
    mHeight = height > 0 ? height : 1;
    // Vertices left from an unfinished pass are dropped, not drawn. The draw call count carries on
    // until ResetStats.
    mVertices.clear();
    mTexture = 0;
    mClip = glm::vec4(-1);
}

void Batch2D::SetTexture(GLuint texture) {
    if (texture != mTexture) {
        // The waiting vertices were meant for the old texture, so they are drawn before it is
        // replaced. SetClip keeps the same order for its rectangle.
        Flush();
        mTexture = texture;
    }
}

void Batch2D::SetClip(const glm::vec4& rect) {
    if (rect != mClip) {
        Flush();
        mClip = rect;
    }
}

void Batch2D::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    mVertices.push_back(a);
    mVertices.push_back(b);
    mVertices.push_back(c);
}

void Batch2D::Quad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color, Mode mode) {
    const glm::vec4 params(static_cast<float>(mode), 0, 0, 0);
    const Vertex a{p0, uv0, color, {0, 0}, params};
    const Vertex b{{p1.x, p0.y}, {uv1.x, uv0.y}, color, {0, 0}, params};
    const Vertex c{p1, uv1, color, {0, 0}, params};
    const Vertex d{{p0.x, p1.y}, {uv0.x, uv1.y}, color, {0, 0}, params};
    // Both triangles share the diagonal from top-left to bottom-right and wind the same way.
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void Batch2D::RoundedRect(glm::vec2 p0, glm::vec2 p1, float radius, const glm::vec4& color) {
    const glm::vec2 half = (p1 - p0) * 0.5f;
    // A larger radius would make the corners overlap: a 100 by 20 box asked for 15 gets 10.
    radius = std::min(radius, std::min(half.x, half.y));
    const glm::vec4 params(static_cast<float>(Mode::Rounded), radius, half.x, half.y);
    const Vertex a{p0, {0, 0}, color, -half, params};
    const Vertex b{{p1.x, p0.y}, {1, 0}, color, {half.x, -half.y}, params};
    const Vertex c{p1, {1, 1}, color, half, params};
    const Vertex d{{p0.x, p1.y}, {0, 1}, color, {-half.x, half.y}, params};
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void Batch2D::Ring(glm::vec2 centre, float radius, float width, const glm::vec4& color) {
    // One pixel of margin leaves room for the soft outer edge, which fades out at radius + 0.5.
    // With radius 10 and width 2, coverage is full from 8.5 to 9.5 and half at 8 and 10.
    const float r = radius + 1;
    const glm::vec4 params(static_cast<float>(Mode::Ring), width, radius, 0);
    const Vertex a{centre + glm::vec2(-r, -r), {0, 0}, color, {-r, -r}, params};
    const Vertex b{centre + glm::vec2(r, -r), {0, 0}, color, {r, -r}, params};
    const Vertex c{centre + glm::vec2(r, r), {0, 0}, color, {r, r}, params};
    const Vertex d{centre + glm::vec2(-r, r), {0, 0}, color, {-r, r}, params};
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void Batch2D::Flush() {
    if (mVertices.empty()) return;
    mProgram.Use();
    mProgram.Set("uScreen", glm::vec2(static_cast<float>(mWidth), static_cast<float>(mHeight)));
    mProgram.Set("uTexture", 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, mTexture);
    // With a target 600 high, a clip at y = 100 and 50 high starts 600 - 100 - 50 = 450 from the
    // bottom.
    if (mClip.z >= 0) {
        gl::Enable(GL_SCISSOR_TEST);
        // Scissor boxes count from the bottom-left.
        gl::Scissor(static_cast<GLint>(mClip.x), static_cast<GLint>(static_cast<float>(mHeight) - mClip.y - mClip.w),
                    static_cast<GLsizei>(mClip.z), static_cast<GLsizei>(mClip.w));
    }
    gl::BindVertexArray(mVao);
    gl::BindBuffer(GL_ARRAY_BUFFER, mVbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mVertices.size() * sizeof(Vertex)), mVertices.data(),
                   GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mVertices.size()));
    ++mDrawCalls;
    gl::BindVertexArray(0);
    // Turned off again so the clip does not cut later drawing outside this batch.
    if (mClip.z >= 0) gl::Disable(GL_SCISSOR_TEST);
    mVertices.clear();
}

}  // namespace bw
