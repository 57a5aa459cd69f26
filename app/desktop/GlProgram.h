#pragma once

#include "GlApi.h"

#include "platform/core/Result.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace bw {

// A linked shader program. Sources are written once for both OpenGL 3.3 core
// and OpenGL ES 3.0: Create puts the right "#version" line (and default
// precisions for ES) in front. Attribute locations are bound by the order of
// `attributes` ("aPosition,aNormal,..."), so vertex layouts can use fixed
// indices.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Fails with the compiler's or linker's log, naming `label`.
    Status Create(std::string_view label, std::string_view vertex, std::string_view fragment,
                  std::string_view attributes);
    bool Valid() const { return mProgram != 0; }
    void Use() const { gl::UseProgram(mProgram); }

    // -1 (and calls that do nothing) for a uniform the program does not use.
    GLint Location(const char* name);
    void Set(const char* name, int value) { gl::Uniform1i(Location(name), value); }
    void Set(const char* name, float value) { gl::Uniform1f(Location(name), value); }
    void Set(const char* name, const glm::vec2& v) { gl::Uniform2f(Location(name), v.x, v.y); }
    void Set(const char* name, const glm::vec3& v) { gl::Uniform3f(Location(name), v.x, v.y, v.z); }
    void Set(const char* name, const glm::vec4& v) { gl::Uniform4f(Location(name), v.x, v.y, v.z, v.w); }
    void Set(const char* name, const glm::mat4& m) { gl::UniformMatrix4fv(Location(name), 1, GL_FALSE, &m[0][0]); }
    void SetArray(const char* name, const float* v, int count) { gl::Uniform1fv(Location(name), count, v); }
    void SetArray(const char* name, const glm::vec4* v, int count) { gl::Uniform4fv(Location(name), count, &v[0][0]); }

  private:
    GLuint mProgram = 0;
    std::unordered_map<std::string, GLint> mLocations;
};

// The fog both world shaders share: uniforms and FogFactor(distance), the share of the surface's own colour left
// after fog (mode 0 linear, 1 exponential, 2 squared exponential). Goes between a fragment shader's declarations
// and its functions.
inline constexpr const char* cFogGlsl = R"(
uniform vec4 uFogColor;
uniform vec4 uFog;  // enabled, mode, density, start
uniform float uFogEnd;
float FogFactor(float d) {
    if (uFog.x < 0.5) return 1.0;
    int mode = int(uFog.y + 0.5);
    if (mode == 0) return clamp((uFogEnd - d) / max(uFogEnd - uFog.w, 0.001), 0.0, 1.0);
    if (mode == 1) return exp(-uFog.z * d);
    float e = uFog.z * d;
    return exp(-e * e);
}
)";

}  // namespace bw
