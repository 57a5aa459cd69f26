#pragma once

#include "GlApi.h"
#include "GlProgram.h"

#include "platform/core/Result.h"

#include <glm/glm.hpp>

#include <vector>

namespace bw {

// Screen-space triangles in pixels (origin top-left, Y down), gathered and
// drawn in as few calls as the textures and clip rectangles allow. Three looks:
// a texture tinted by a colour, signed-distance text from the font atlas, and
// untextured rounded rectangles and rings computed per pixel (these need no
// texture, so they never break a batch).
class Batch2D {
  public:
    enum class Mode { Texture = 0, Text = 1, Rounded = 2, Ring = 3 };

    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec2 local;   // Rounded/Ring: pixels from the shape's centre
        glm::vec4 params;  // mode, corner radius (ring: width), half width, half height
    };

    Batch2D() = default;
    ~Batch2D();
    Batch2D(const Batch2D&) = delete;
    Batch2D& operator=(const Batch2D&) = delete;

    Status Init();
    // Starts a pass over a target of that size in pixels.
    void Begin(int width, int height);
    void SetTexture(GLuint texture);
    // Clips what follows to a pixel rectangle (x, y top-left, w, h); a width
    // below 0 clips nothing.
    void SetClip(const glm::vec4& rect);
    void Quad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color, Mode mode);
    void RoundedRect(glm::vec2 p0, glm::vec2 p1, float radius, const glm::vec4& color);
    // A circle outline of `width` pixels (width >= radius fills it).
    void Ring(glm::vec2 centre, float radius, float width, const glm::vec4& color);
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void Flush();
    void End() { Flush(); }
    int DrawCalls() const { return mDrawCalls; }
    void ResetStats() { mDrawCalls = 0; }

  private:
    GlProgram mProgram;
    GLuint mVao = 0, mVbo = 0;
    std::vector<Vertex> mVertices;
    GLuint mTexture = 0;
    glm::vec4 mClip{-1};
    int mWidth = 1, mHeight = 1;
    int mDrawCalls = 0;
};

}  // namespace bw
