#pragma once

#include "GlApi.h"

#include <cstddef>
#include <initializer_list>

namespace bw {

// One float vector of a vertex: its component count and its byte offset in the vertex.
struct FloatAttribute {
    GLint size;
    size_t offset;
};

// Creates a vertex array and a buffer for streamed vertices of `stride` bytes whose attributes 0, 1, ... are the
// float vectors listed, in order (the order a GlProgram binds its attribute names to).
inline void CreateFloatVertexArray(GLuint& vao, GLuint& vbo, GLsizei stride,
                                   std::initializer_list<FloatAttribute> attributes) {
    gl::GenVertexArrays(1, &vao);
    gl::GenBuffers(1, &vbo);
    gl::BindVertexArray(vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
    GLuint index = 0;
    for (const FloatAttribute& a : attributes) {
        gl::EnableVertexAttribArray(index);
        gl::VertexAttribPointer(index, a.size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(a.offset));
        ++index;
    }
    gl::BindVertexArray(0);
}

}  // namespace bw
