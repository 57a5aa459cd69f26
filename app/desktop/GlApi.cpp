/*
 * Defines the function pointers listed in GlApi.h, null at first, and fills them by name from SDL.
 * Load has to succeed before the renderer calls through the table, and it needs a current OpenGL
 * context to ask for entry points.
 */
#include "GlApi.h"

#include <SDL.h>

#include <cstring>

namespace bw::gl {

#define BW_GL_DEFINE(type, name) type name = nullptr;
BW_GL_FUNCTIONS(BW_GL_DEFINE)
#undef BW_GL_DEFINE

bool Load(const char** missing) {
// Stops at the first failed lookup, so entries earlier in the list are already set when Load
// returns false. `missing` may be null; otherwise it receives a string literal that needs no
// freeing.
#define BW_GL_LOAD(type, name)                                                                                         \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                                  \
    if (!name) {                                                                                                       \
        if (missing) *missing = "gl" #name;                                                                            \
        return false;                                                                                                  \
    }
    BW_GL_FUNCTIONS(BW_GL_LOAD)
#undef BW_GL_LOAD
    return true;
}

// Answers false before Load, when GetString is still null.
bool IsEs() {
    const char* version = GetString ? reinterpret_cast<const char*>(GetString(GL_VERSION)) : nullptr;
    return version && std::strstr(version, "OpenGL ES") != nullptr;
}

}  // namespace bw::gl
