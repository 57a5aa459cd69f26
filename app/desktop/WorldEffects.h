#pragma once

#include "GlApi.h"
#include "GlProgram.h"

#include "platform/core/Result.h"
#include "platform/graphics/RenderSnapshot.h"

#include <glm/glm.hpp>

#include <vector>

namespace bw {

class FontAtlas;
class TextureCache;

// What a camera sees besides meshes, built on the CPU each frame as
// camera-facing geometry and blended over the scene without writing depth: line
// renderers as strips of their width and colours, 3D text (TextMesh) from the
// font atlas, particles as round soft billboards (or their material's texture).
// Fog applies to all of it.
class WorldEffects {
  public:
    WorldEffects() = default;
    ~WorldEffects();
    WorldEffects(const WorldEffects&) = delete;
    WorldEffects& operator=(const WorldEffects&) = delete;

    Status Init();
    // Returns the draw calls made.
    int Draw(const RenderSnapshot& s, const CameraView& camera, FontAtlas& fonts, TextureCache& textures);

  private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
        float mode;  // 0 plain colour, 1 text, 2 soft round particle, 3 textured
    };
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, glm::vec2 uv0,
              glm::vec2 uv1, const glm::vec4& ca, const glm::vec4& cb, float mode);
    int Flush(GLuint texture);

    GlProgram mProgram;
    GLuint mVao = 0, mVbo = 0;
    std::vector<Vertex> mVertices;
};

}  // namespace bw
