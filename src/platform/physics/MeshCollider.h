#pragma once

#include "platform/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace bw {

// Triangles for static level geometry (and kinematic bodies): vertex positions in the object's frame and three
// indices per triangle. Graphics meshes hand their arrays over through SetTriangles; scene data gives them as
// "vertices" and "indices". A mesh on a dynamic body is left out of the body with one warning.
class MeshCollider : public Collider {
  public:
    const std::vector<glm::vec3> &Vertices() const { return mVertices; }
    const std::vector<int> &Indices() const { return mIndices; }
    void SetTriangles(std::vector<glm::vec3> vertices, std::vector<int> indices);
    void SetTriangles(const glm::vec3 *vertices, size_t vertexCount, const uint32_t *indices, size_t indexCount);

    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3 &scale) const override;
    bool IsConcave() const override { return true; }
    static void Describe(ClassInfo<MeshCollider> &c);

  protected:
    Status CheckShape() const override;

  private:
    std::vector<glm::vec3> mVertices;
    std::vector<int> mIndices;
};

}  // namespace bw
