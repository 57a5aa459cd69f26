#pragma once

#include "platform/graphics/Mesh.h"

#include <memory>
#include <string_view>

namespace bw {

// Mesh files under <content>/meshes, in a subset of the OBJ text format, loaded once per path and shared:
//   # comment
//   v x y z [r g b]      a position, with an optional vertex colour (alpha 1)
//   vt u v               a texture coordinate (uv0)
//   vn x y z             a normal
//   f a b c [d ...]      a polygon (fanned into triangles, clockwise seen from the front); each corner is
//                        v, v/vt, v//vn or v/vt/vn, 1-based, negative counts back from the latest
//   usemtl name          starts the next sub-mesh (one per material slot, in order)
//   o, g, s, mtllib      accepted and ignored
// Corners with the same v/vt/vn are one vertex. A mesh past 65,535 vertices is given 32-bit indices.
// Any other line, a bad number or an index out of range is an error naming the file and line; a missing or bad
// file gives one error naming the file and who wanted it, and the magenta placeholder box.
class MeshLibrary {
  public:
    static std::shared_ptr<Mesh> Load(std::string_view path, std::string_view wantedBy);
    static Result<std::shared_ptr<Mesh>> TryLoad(std::string_view path);
    static Result<std::shared_ptr<Mesh>> ParseObj(std::string_view text, std::string_view label);
    static void Clear();
};

}  // namespace bw
