#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/nav/TriangleSoup.h"

#include <vector>

namespace bw {

enum class NavShape { Box, Plane, Mesh };
const EnumInfo& DescribeEnum(NavShape);

// Marks walkable (or blocking) level geometry for the navigation bake. Only objects marked static that are
// active when the scene loads count. Shapes are in the object's local space: a box of `Size` or a plane of
// `Size` (x, z) about `Center`, or the triangles `Vertices` / `Indices`.
class NavMeshSource : public Component {
  public:
    NavShape Shape = NavShape::Box;
    glm::vec3 Center{0.0f};
    glm::vec3 Size{1.0f};
    std::vector<glm::vec3> Vertices;
    std::vector<int> Indices;
    // False: the geometry only blocks (its tops are never walked on).
    bool Walkable = true;

    // Adds this source's triangles, in world space.
    void AddTo(TriangleSoup& soup) const;

    Status Validate() const override;
    static void Describe(ClassInfo<NavMeshSource>& c);
};

}  // namespace bw
