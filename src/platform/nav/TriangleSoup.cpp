/*
 * Collects world-space triangles in flat arrays for the bake. Planes and boxes are split into
 * triangles that go through AddTriangle, while AddMesh and Append write to the arrays directly.
 * Each path adds three indices and one area per triangle, and shifts indices by the vertex count
 * found on entry.
 */
#include "platform/nav/TriangleSoup.h"

namespace bw {

namespace {
glm::vec3 ToWorld(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1)); }
}  // namespace

void TriangleSoup::Clear() {
    vertices.clear();
    indices.clear();
    areas.clear();
    solids.clear();
}

void TriangleSoup::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, uint8_t area) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.push_back(base);
    indices.push_back(base + 1);
    indices.push_back(base + 2);
    areas.push_back(area);
}

// The second component of `size` is the extent along z. Going p00, p01, p11 runs along +z and then
// +x, which gives a normal towards +y, so the plane faces up.
void TriangleSoup::AddPlane(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec2& size, uint8_t area) {
    const glm::vec3 h(size.x * 0.5f, 0, size.y * 0.5f);
    const glm::vec3 p00 = ToWorld(toWorld, center + glm::vec3(-h.x, 0, -h.z));
    const glm::vec3 p01 = ToWorld(toWorld, center + glm::vec3(-h.x, 0, h.z));
    const glm::vec3 p11 = ToWorld(toWorld, center + glm::vec3(h.x, 0, h.z));
    const glm::vec3 p10 = ToWorld(toWorld, center + glm::vec3(h.x, 0, -h.z));
    AddTriangle(p00, p01, p11, area);
    AddTriangle(p00, p11, p10, area);
}

void TriangleSoup::AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size, uint8_t area) {
    const glm::vec3 h = size * 0.5f;
    glm::vec3 c[8];
    // For example, i = 5 has bits 1 and 4 set, giving the corner (+x, -y, +z).
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        c[i] = ToWorld(toWorld, center + corner);
    }
    // Corner index bits: 1 = +x, 2 = +y, 4 = +z. Each face as a quad wound counter-clockwise from outside.
    const int faces[6][4] = {
        {2, 6, 7, 3},  // +y
        {0, 1, 5, 4},  // -y
        {1, 3, 7, 5},  // +x
        {0, 4, 6, 2},  // -x
        {4, 5, 7, 6},  // +z
        {0, 2, 3, 1},  // -z
    };
    // Each quad is split along its first-to-third diagonal. Corners are not shared between
    // triangles, so one box adds 12 triangles and 36 vertices.
    for (const auto& f : faces) {
        AddTriangle(c[f[0]], c[f[1]], c[f[2]], area);
        AddTriangle(c[f[0]], c[f[2]], c[f[3]], area);
    }
    // Only the translation column changes, moving the origin to the box's centre. Rotation and
    // scale stay in the matrix, so `h` must remain in local units: scaling it as well would apply
    // the scale twice.
    glm::mat4 boxToWorld = toWorld;
    boxToWorld[3] = toWorld * glm::vec4(center, 1);
    solids.push_back({boxToWorld, h});
}

void TriangleSoup::AddMesh(const glm::mat4& toWorld, const std::vector<glm::vec3>& meshVertices,
                           const std::vector<int>& meshIndices, uint8_t area) {
    const int base = static_cast<int>(vertices.size());
    for (const glm::vec3& v : meshVertices) vertices.push_back(ToWorld(toWorld, v));
    // An incomplete triple at the end is ignored: 7 indices give 2 triangles.
    for (size_t i = 0; i + 2 < meshIndices.size(); i += 3) {
        indices.push_back(base + meshIndices[i]);
        indices.push_back(base + meshIndices[i + 1]);
        indices.push_back(base + meshIndices[i + 2]);
        areas.push_back(area);
    }
}

void TriangleSoup::Append(const TriangleSoup& other) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    // With 6 vertices already here, the other soup's index 0 becomes 6.
    for (int i : other.indices) indices.push_back(base + i);
    areas.insert(areas.end(), other.areas.begin(), other.areas.end());
    solids.insert(solids.end(), other.solids.begin(), other.solids.end());
}

}  // namespace bw
