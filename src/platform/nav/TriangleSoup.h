#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace bw {

// World-space triangles a navigation mesh is baked from. Each triangle has an area: cWalkable triangles can be
// walked on (when their slope allows), cObstacle ones only block. Triangles wind counter-clockwise seen from
// the side they face; a floor faces up.
//
// Boxes are also kept as solids: triangles alone describe a hollow shell, and the floor inside a closed box (a
// shed, a greenhouse, a cupboard) would bake as a room of its own. The bake fills each solid, so only its top can
// be walked on.
struct TriangleSoup {
    static constexpr uint8_t cObstacle = 0;
    static constexpr uint8_t cWalkable = 1;

    // A box of half-extents `half` about the origin of `boxToWorld`.
    struct Solid {
        glm::mat4 boxToWorld{1.0f};
        glm::vec3 half{0.5f};
    };

    std::vector<glm::vec3> vertices;
    std::vector<int> indices;    // three per triangle
    std::vector<uint8_t> areas;  // one per triangle
    std::vector<Solid> solids;

    size_t TriangleCount() const { return areas.size(); }
    bool Empty() const { return areas.empty(); }
    void Clear();

    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, uint8_t area = cWalkable);
    // A flat rectangle of `size` (x, z) centred on `center`, facing up, taken to world space by `toWorld`.
    void AddPlane(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec2& size, uint8_t area = cWalkable);
    // A box of `size` centred on `center`, every face outward, taken to world space by `toWorld`; also a solid.
    void AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size, uint8_t area = cWalkable);
    // Triangles from a vertex list and index triples; the caller has checked the indices.
    void AddMesh(const glm::mat4& toWorld, const std::vector<glm::vec3>& meshVertices,
                 const std::vector<int>& meshIndices, uint8_t area = cWalkable);
    void Append(const TriangleSoup& other);
};

}  // namespace bw
