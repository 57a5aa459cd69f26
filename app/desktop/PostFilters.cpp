/*
 * Draws a source texture to the bound framebuffer with wobble, double image and ripple effects
 * applied. Apply folds the whole filter list into one set of uniforms, so a single pass covers any
 * number of filters. Init must succeed first, as it creates the program and vertex array that
 * Apply uses.
 */
#include "PostFilters.h"

#include "platform/effects/DistortionFilter.h"
#include "platform/effects/WobbleFilter.h"

namespace bw {

namespace {

// Vertex ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one triangle that covers the whole screen
// without a vertex buffer; vUv runs from 0 to 1 across the visible part.
const char* cVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The ripple shifts samples along the radius, growing from nothing at the centre; the 0.0001 test
// avoids dividing by zero there. The ghost subtracts the wobble twice from a position that already
// includes it, landing on the opposite side.
const char* cFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uWobble;       // screen fractions
uniform float uDouble;      // 0..1: how strong the double image is
uniform vec3 uRipple;       // strength, frequency, phase
out vec4 oColor;
void main() {
    vec2 uv = vUv;
    if (uRipple.x > 0.0) {
        vec2 d = uv - 0.5;
        float r = length(d);
        uv += (r > 0.0001 ? d / r : vec2(0.0)) * sin(r * uRipple.y * 6.2831853 - uRipple.z) * uRipple.x * r * 2.0;
    }
    uv += vec2(uWobble.x, -uWobble.y);
    vec4 c = texture(uSource, clamp(uv, 0.0, 1.0));
    if (uDouble > 0.0) {
        vec4 ghost = texture(uSource, clamp(uv - vec2(uWobble.x, -uWobble.y) * 2.0, 0.0, 1.0));
        c = mix(c, ghost, 0.35 * uDouble);
    }
    oColor = vec4(c.rgb, 1.0);
}
)";

}  // namespace

PostFilters::~PostFilters() {
    if (mVao) gl::DeleteVertexArrays(1, &mVao);
}

Status PostFilters::Init() {
    if (Status s = mProgram.Create("screen filters", cVertex, cFragment, ""); !s) return s;
    // It has no attributes, but a core profile refuses to draw without a vertex array bound.
    gl::GenVertexArrays(1, &mVao);
    return {};
}

int PostFilters::Apply(GLuint source, const std::vector<ScreenFilter*>& filters, double seconds) {
    glm::vec2 wobble(0.0f);
    float doubleImage = 0;
    glm::vec3 ripple(0.0f);
    for (ScreenFilter* filter : filters) {
        if (auto* w = dynamic_cast<WobbleFilter*>(filter)) {
            wobble += w->Offset(seconds);
            // The strongest wobble sets the double image, capped at 1, while offsets add up.
            doubleImage = std::max(doubleImage, std::min(1.0f, w->Intensity));
        } else if (auto* d = dynamic_cast<DistortionFilter*>(filter)) {
            // Strengths add up, but the last distortion filter in the list decides the frequency.
            ripple.x += d->Strength * d->Intensity;
            ripple.y = d->Frequency;
            ripple.z = static_cast<float>(seconds * 2.0);
        }
    }
    mProgram.Use();
    mProgram.Set("uSource", 0);
    mProgram.Set("uWobble", wobble);
    mProgram.Set("uDouble", doubleImage);
    mProgram.Set("uRipple", ripple);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, source);
    // Depth testing and blending stay off on return, so later drawing must enable what it needs.
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_BLEND);
    gl::BindVertexArray(mVao);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    gl::BindVertexArray(0);
    return 1;
}

}  // namespace bw
