/*
 * Builds shader programs from source text and caches their uniform locations. Create compiles both
 * stages behind a header chosen for the current context, binds the attribute names, links, and
 * then replaces the program held so far. The Set calls go through Location, which asks the driver
 * once per name. Uniform calls act on the program in use, so Use has to come before Set.
 */
#include "GlProgram.h"

#include <vector>

namespace bw {

namespace {

std::string Header(bool fragment) {
    if (!gl::IsEs()) return "#version 330 core\n";
    // ES fragment shaders have no default precision for float or sampler2DShadow, so leaving these
    // lines out would break shaders that declare them without one.
    std::string h = "#version 300 es\nprecision highp float;\n";
    if (fragment) h += "precision highp sampler2DShadow;\n";
    return h;
}

// On success the caller owns the shader and must delete it; on failure it is already deleted here.
Result<GLuint> Compile(GLenum kind, std::string_view source, std::string_view label) {
    const std::string text = Header(kind == GL_FRAGMENT_SHADER) + std::string(source);
    GLuint shader = gl::CreateShader(kind);
    const char* ptr = text.c_str();
    // The null length array tells OpenGL that the text ends at a zero byte, which a string_view
    // would not guarantee.
    gl::ShaderSource(shader, 1, &ptr, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so the log reads as an empty string when the driver reports no
        // length.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        gl::GetShaderInfoLog(shader, length, nullptr, log.data());
        gl::DeleteShader(shader);
        return Result<GLuint>::Failure(std::string(label) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                       " shader: " + std::string(log.data()));
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (mProgram) gl::DeleteProgram(mProgram);
}

Status GlProgram::Create(std::string_view label, std::string_view vertex, std::string_view fragment,
                         std::string_view attributes) {
    auto vs = Compile(GL_VERTEX_SHADER, vertex, label);
    if (!vs) return Status::Failure(vs.Error());
    auto fs = Compile(GL_FRAGMENT_SHADER, fragment, label);
    if (!fs) {
        gl::DeleteShader(*vs);
        return Status::Failure(fs.Error());
    }
    GLuint program = gl::CreateProgram();
    gl::AttachShader(program, *vs);
    gl::AttachShader(program, *fs);
    GLuint index = 0;
    size_t start = 0;
    // For "aPosition,aNormal" the first comma is at 9, so aPosition gets index 0 and start becomes
    // 10; aNormal then gets 1, and start becomes 18, past the size of 17. Empty names take no
    // index. Bindings take effect at the next link, so this must precede LinkProgram.
    while (start < attributes.size()) {
        size_t comma = attributes.find(',', start);
        if (comma == std::string_view::npos) comma = attributes.size();
        const std::string name(attributes.substr(start, comma - start));
        if (!name.empty()) gl::BindAttribLocation(program, index++, name.c_str());
        start = comma + 1;
    }
    gl::LinkProgram(program);
    // Attached shaders are only marked for deletion here and go away with the program.
    gl::DeleteShader(*vs);
    gl::DeleteShader(*fs);
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl::GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        gl::GetProgramInfoLog(program, length, nullptr, log.data());
        gl::DeleteProgram(program);
        return Status::Failure(std::string(label) + " program: " + std::string(log.data()));
    }
    // The old program is dropped only after the new one has linked, so a failed Create leaves the
    // previous one usable. Cached locations belong to the old program and must be cleared with it.
    if (mProgram) gl::DeleteProgram(mProgram);
    mProgram = program;
    mLocations.clear();
    return {};
}

GLint GlProgram::Location(const char* name) {
    auto it = mLocations.find(name);
    if (it != mLocations.end()) return it->second;
    const GLint location = gl::GetUniformLocation(mProgram, name);
    // A result of -1 is cached too, so an unused uniform costs one driver query.
    mLocations.emplace(name, location);
    return location;
}

}  // namespace bw
