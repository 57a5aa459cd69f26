#pragma once

#include "GlProgram.h"

#include "platform/core/Result.h"

#include <vector>

namespace bw {

class ScreenFilter;

// The full-screen filters as one pass from a colour texture: the wobble sways
// the picture (with a faint double image, as a dizzy player sees it) and the
// distortion ripples it outwards from the centre. Filters stack in the order
// given, each mixed in by its intensity.
class PostFilters {
  public:
    PostFilters() = default;
    ~PostFilters();
    PostFilters(const PostFilters&) = delete;
    PostFilters& operator=(const PostFilters&) = delete;

    Status Init();
    // Draws `source` over the bound framebuffer through every filter. Returns the
    // draw calls made.
    int Apply(GLuint source, const std::vector<ScreenFilter*>& filters, double seconds);

  private:
    GlProgram mProgram;
    GLuint mVao = 0;
};

}  // namespace bw
