/*
 * Keeps a mesh as vertices and index triples and turns it into a Bullet triangle shape on request.
 * SetTriangles only stores the arrays and reports the change; BuildShape runs CheckShape before
 * any vertex is read through an index, and gives null when it fails. The shape holds its own
 * scaled copy of the triangles, so later edits to the arrays reach Bullet only through a newly
 * built shape.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsValidation.h"

namespace bw {

namespace {

// Bullet's mesh shape points at its triangles; the store base keeps them alive exactly as long as the shape.
struct TriangleStore {
    TriangleStore(const std::vector<glm::vec3> &vertices, const std::vector<int> &indices, const glm::vec3 &scale) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            triangles.addTriangle(physics::ToBt(vertices[indices[i]] * scale),
                                  physics::ToBt(vertices[indices[i + 1]] * scale),
                                  physics::ToBt(vertices[indices[i + 2]] * scale), false);
        }
    }
    btTriangleMesh triangles{true, false};
};

// The order of the bases matters: the store is built first, because Bullet's constructor reads the
// triangles to build its tree, and it is destroyed last.
class OwnedMeshShape : private TriangleStore, public btBvhTriangleMeshShape {
  public:
    OwnedMeshShape(const std::vector<glm::vec3> &vertices, const std::vector<int> &indices, const glm::vec3 &scale)
        : TriangleStore(vertices, indices, scale), btBvhTriangleMeshShape(&triangles, true) {}
};

}  // namespace

void MeshCollider::SetTriangles(std::vector<glm::vec3> vertices, std::vector<int> indices) {
    mVertices = std::move(vertices);
    mIndices = std::move(indices);
    ShapeChanged();
}

void MeshCollider::SetTriangles(const glm::vec3 *vertices, size_t vertexCount, const uint32_t *indices,
                                size_t indexCount) {
    // An index too large for int turns negative here, and CheckShape then refuses it.
    std::vector<int> list(indices, indices + indexCount);
    SetTriangles(std::vector<glm::vec3>(vertices, vertices + vertexCount), std::move(list));
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const glm::vec3 &scale) const {
    if (!CheckShape()) return nullptr;
    return std::make_unique<OwnedMeshShape>(mVertices, mIndices, scale);
}

Status MeshCollider::CheckShape() const {
    // Tested apart from the multiple of three below, which zero indices would pass.
    if (mVertices.empty() || mIndices.empty()) return Status::Failure("vertices: the mesh has no triangles");
    if (mIndices.size() % 3 != 0) {
        return Status::Failure("indices: " + std::to_string(mIndices.size()) + " is not a multiple of three");
    }
    for (size_t i = 0; i < mIndices.size(); ++i) {
        // With 4 vertices the valid indices are 0 to 3; a 4 or a -1 fails, and the message gives
        // its place in the list.
        if (mIndices[i] < 0 || static_cast<size_t>(mIndices[i]) >= mVertices.size()) {
            return Status::Failure("indices[" + std::to_string(i) + "]: " + std::to_string(mIndices[i]) +
                                   " is not a vertex (there are " + std::to_string(mVertices.size()) + ")");
        }
    }
    for (size_t i = 0; i < mVertices.size(); ++i) {
        if (!physics::Finite(mVertices[i])) {
            return Status::Failure("vertices[" + std::to_string(i) + "]: not a finite value");
        }
    }
    return {};
}

void MeshCollider::Describe(ClassInfo<MeshCollider> &c) {
    c.Base<Collider>();
    c.Field("vertices", &MeshCollider::mVertices);
    c.Field("indices", &MeshCollider::mIndices);
}

}  // namespace bw
