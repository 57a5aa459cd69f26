/*
 * Feeds a component's own box, plane or mesh into the triangle soup a navigation bake reads.
 * Describe exposes the fields by name, Validate judges them by shape, and AddTo checks with
 * Validate before it hands the geometry and its world transform to the soup.
 */
#include "platform/nav/NavMeshSource.h"

#include "platform/core/SceneObject.h"

#include <cmath>
#include <string>

namespace bw {

namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

const EnumInfo& DescribeEnum(NavShape) {
    static const EnumInfo info{"NavShape",
                               {{"Box", static_cast<int>(NavShape::Box)},
                                {"Plane", static_cast<int>(NavShape::Plane)},
                                {"Mesh", static_cast<int>(NavShape::Mesh)}}};
    return info;
}

void NavMeshSource::Describe(ClassInfo<NavMeshSource>& c) {
    c.Field("Shape", &NavMeshSource::Shape);
    c.Field("Center", &NavMeshSource::Center);
    c.Field("Size", &NavMeshSource::Size);
    c.Field("Vertices", &NavMeshSource::Vertices);
    c.Field("Indices", &NavMeshSource::Indices);
    c.Field("Walkable", &NavMeshSource::Walkable);
}

// Checks just the fields the shape uses: Vertices and Indices are ignored for a box or plane, and
// Size for a mesh. The first problem found is returned.
Status NavMeshSource::Validate() const {
    if (!Finite(Center)) return Status::Failure("Center: not a finite position");
    if (Shape != NavShape::Mesh) {
        const bool plane = Shape == NavShape::Plane;
        // `Size.x <= 0` is false for NaN, so Finite is tested as well. A plane's y must be finite
        // but may be 0 or less.
        if (!Finite(Size) || Size.x <= 0 || Size.z <= 0 || (!plane && Size.y <= 0)) {
            return Status::Failure(std::string("Size: a ") + (plane ? "plane needs x and z" : "box needs x, y and z") +
                                   " above zero");
        }
        return {};
    }
    if (Indices.empty() || Indices.size() % 3 != 0) {
        return Status::Failure("Indices: a mesh needs whole triangles (a multiple of three), got " +
                               std::to_string(Indices.size()));
    }
    for (size_t i = 0; i < Indices.size(); ++i) {
        // The sign is tested before the cast, which would turn -1 into a huge number. With no
        // vertices the first index already fails.
        if (Indices[i] < 0 || static_cast<size_t>(Indices[i]) >= Vertices.size()) {
            return Status::Failure("Indices[" + std::to_string(i) + "]: " + std::to_string(Indices[i]) +
                                   " is not a vertex (there are " + std::to_string(Vertices.size()) + ")");
        }
    }
    for (size_t i = 0; i < Vertices.size(); ++i) {
        if (!Finite(Vertices[i])) return Status::Failure("Vertices[" + std::to_string(i) + "]: not finite");
    }
    return {};
}

void NavMeshSource::AddTo(TriangleSoup& soup) const {
    if (!Validate()) return;  // a source added in code with bad data adds nothing rather than corrupting the bake
    const glm::mat4 toWorld = GetTransform().LocalToWorld();
    const uint8_t area = Walkable ? TriangleSoup::cWalkable : TriangleSoup::cObstacle;
    switch (Shape) {
        case NavShape::Box: soup.AddBox(toWorld, Center, Size, area); break;
        case NavShape::Plane: soup.AddPlane(toWorld, Center, glm::vec2(Size.x, Size.z), area); break;
        case NavShape::Mesh: {
            // AddMesh is given no centre, unlike AddBox and AddPlane, so it is added to a copy, in
            // local space before the transform; the component's own vertices stay as they are.
            std::vector<glm::vec3> shifted = Vertices;
            for (glm::vec3& v : shifted) v += Center;
            soup.AddMesh(toWorld, shifted, Indices, area);
            break;
        }
    }
}

}  // namespace bw
