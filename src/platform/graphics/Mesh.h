#pragma once

#include "platform/core/Result.h"
#include "platform/graphics/Bounds.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bw {

// How the renderer stores a mesh's indices. UInt16 (the default, and all a phone's GPU may take) limits a mesh
// to 65,535 vertices; larger meshes must ask for UInt32 explicitly or be split by whoever builds them.
enum class IndexFormat { UInt16, UInt32 };

// Triangle geometry: per-vertex positions, normals, two texture-coordinate sets and colours, and sub-meshes that
// each hold a triangle list (three indices per triangle, clockwise seen from the front). Optional attributes are
// either empty or one per vertex. Setters check that and return a failure (leaving the mesh unchanged) on
// mismatched sizes, indices out of range or a vertex count over the index format's limit.
class Mesh {
  public:
    static constexpr size_t cMaxVertices16 = 65535;

    explicit Mesh(std::string name = "Mesh") : mName(std::move(name)) {}

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    IndexFormat GetIndexFormat() const { return mIndexFormat; }
    // Refused when going to UInt16 with more vertices than it can index.
    Status SetIndexFormat(IndexFormat format);

    size_t VertexCount() const { return mVertices.size(); }
    const std::vector<glm::vec3>& Vertices() const { return mVertices; }
    const std::vector<glm::vec3>& Normals() const { return mNormals; }
    const std::vector<glm::vec2>& Uv0() const { return mUv0; }
    const std::vector<glm::vec2>& Uv1() const { return mUv1; }
    const std::vector<glm::vec4>& Colors() const { return mColors; }

    // New positions; attributes and sub-meshes that no longer fit (other sizes, indices past the end) are cleared.
    Status SetVertices(std::vector<glm::vec3> vertices);
    Status SetNormals(std::vector<glm::vec3> normals);
    Status SetUv0(std::vector<glm::vec2> uv);
    Status SetUv1(std::vector<glm::vec2> uv);
    Status SetColors(std::vector<glm::vec4> colors);

    size_t SubMeshCount() const { return mSubMeshes.size(); }
    // Grows with empty sub-meshes or drops the last ones.
    void SetSubMeshCount(size_t count) { mSubMeshes.resize(count); }
    // An empty list for a sub-mesh that does not exist.
    const std::vector<uint32_t>& GetTriangles(size_t subMesh) const;
    // Sets one sub-mesh's triangles, adding sub-meshes up to `subMesh` when needed.
    Status SetTriangles(std::vector<uint32_t> indices, size_t subMesh = 0);
    size_t IndexCount() const;

    const Bounds& GetBounds() const { return mBounds; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the normalised sum of its triangles' face normals.
    void RecalculateNormals();
    void Clear();

    // Bumped by every change, so a renderer knows when to upload again.
    uint64_t Revision() const { return mRevision; }

  private:
    Status CheckAttribute(size_t size, const char* what) const;

    std::string mName;
    IndexFormat mIndexFormat = IndexFormat::UInt16;
    std::vector<glm::vec3> mVertices;
    std::vector<glm::vec3> mNormals;
    std::vector<glm::vec2> mUv0;
    std::vector<glm::vec2> mUv1;
    std::vector<glm::vec4> mColors;
    std::vector<std::vector<uint32_t>> mSubMeshes;
    Bounds mBounds;
    uint64_t mRevision = 0;
};

}  // namespace bw
