/*
 * Stores mesh geometry and keeps its parts consistent with each other. The vertex count is the
 * reference: attributes and triangle indices are checked against it, so vertices must be set
 * before the rest. Setters validate first and store afterwards, and each successful one raises the
 * revision. Bounds are refreshed when vertices are set, while normals change only when set,
 * recalculated or dropped for a wrong count.
 */
#include "platform/graphics/Mesh.h"

#include <algorithm>

namespace bw {

namespace {
std::string LimitError(const std::string& name, size_t count) {
    return "mesh '" + name + "': " + std::to_string(count) + " vertices exceed the 16-bit index limit of " +
           std::to_string(Mesh::cMaxVertices16) + "; use IndexFormat::UInt32 or split the mesh";
}
}  // namespace

Status Mesh::SetIndexFormat(IndexFormat format) {
    // 65,535 vertices are accepted for UInt16 and 65,536 are refused.
    if (format == IndexFormat::UInt16 && mVertices.size() > cMaxVertices16) {
        return Status::Failure(LimitError(mName, mVertices.size()));
    }
    mIndexFormat = format;
    ++mRevision;
    return {};
}

Status Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    if (mIndexFormat == IndexFormat::UInt16 && vertices.size() > cMaxVertices16) {
        return Status::Failure(LimitError(mName, vertices.size()));
    }
    mVertices = std::move(vertices);
    const size_t n = mVertices.size();
    // Only the count is compared. Moving the vertices without changing their number keeps the old
    // normals, so call RecalculateNormals if the shape changed.
    if (mNormals.size() != n) mNormals.clear();
    if (mUv0.size() != n) mUv0.clear();
    if (mUv1.size() != n) mUv1.clear();
    if (mColors.size() != n) mColors.clear();
    for (auto& sub : mSubMeshes) {
        // One bad index empties the whole sub-mesh, but its slot stays so the others keep their
        // numbers. Going from 4 vertices to 3 keeps {0, 1, 2} and clears {0, 2, 3}.
        if (std::any_of(sub.begin(), sub.end(), [n](uint32_t i) { return i >= n; })) sub.clear();
    }
    RecalculateBounds();
    ++mRevision;
    return {};
}

Status Mesh::CheckAttribute(size_t size, const char* what) const {
    // Zero is accepted, so passing an empty list removes the attribute.
    if (size != 0 && size != mVertices.size()) {
        return Status::Failure("mesh '" + mName + "': " + std::to_string(size) + " " + what + " for " +
                               std::to_string(mVertices.size()) + " vertices");
    }
    return {};
}

Status Mesh::SetNormals(std::vector<glm::vec3> normals) {
    if (Status s = CheckAttribute(normals.size(), "normals"); !s) return s;
    mNormals = std::move(normals);
    ++mRevision;
    return {};
}

Status Mesh::SetUv0(std::vector<glm::vec2> uv) {
    if (Status s = CheckAttribute(uv.size(), "texture coordinates"); !s) return s;
    mUv0 = std::move(uv);
    ++mRevision;
    return {};
}

Status Mesh::SetUv1(std::vector<glm::vec2> uv) {
    if (Status s = CheckAttribute(uv.size(), "second texture coordinates"); !s) return s;
    mUv1 = std::move(uv);
    ++mRevision;
    return {};
}

Status Mesh::SetColors(std::vector<glm::vec4> colors) {
    if (Status s = CheckAttribute(colors.size(), "colours"); !s) return s;
    mColors = std::move(colors);
    ++mRevision;
    return {};
}

const std::vector<uint32_t>& Mesh::GetTriangles(size_t subMesh) const {
    // Static because the returned reference must outlive the call.
    static const std::vector<uint32_t> cEmpty;
    return subMesh < mSubMeshes.size() ? mSubMeshes[subMesh] : cEmpty;
}

Status Mesh::SetTriangles(std::vector<uint32_t> indices, size_t subMesh) {
    if (indices.size() % 3 != 0) {
        return Status::Failure("mesh '" + mName + "': " + std::to_string(indices.size()) +
                               " indices is not a whole number of triangles");
    }
    // All indices are checked before the resize below, so a failure leaves even the sub-mesh count
    // as it was.
    for (size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= mVertices.size()) {
            return Status::Failure("mesh '" + mName + "': index " + std::to_string(i) + " is " +
                                   std::to_string(indices[i]) + ", past the last of " +
                                   std::to_string(mVertices.size()) + " vertices");
        }
    }
    // With one sub-mesh present, setting sub-mesh 3 resizes to 4 and leaves 1 and 2 empty.
    if (subMesh >= mSubMeshes.size()) mSubMeshes.resize(subMesh + 1);
    mSubMeshes[subMesh] = std::move(indices);
    ++mRevision;
    return {};
}

size_t Mesh::IndexCount() const {
    size_t count = 0;
    for (const auto& sub : mSubMeshes) count += sub.size();
    return count;
}

void Mesh::RecalculateBounds() {
    if (mVertices.empty()) {
        mBounds = Bounds{};
        return;
    }
    // Starting from the first vertex instead of zero keeps the origin out of the box when the mesh
    // lies away from it.
    glm::vec3 lo = mVertices[0], hi = mVertices[0];
    for (const glm::vec3& v : mVertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    mBounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(mVertices.size(), glm::vec3(0.0f));
    for (const auto& sub : mSubMeshes) {
        for (size_t t = 0; t + 2 < sub.size(); t += 3) {
            const glm::vec3& a = mVertices[sub[t]];
            // Left unnormalised on purpose of the sum: its length is twice the triangle's area, so
            // larger triangles weigh more. Corners (0,0,0), (0,0,1), (1,0,0) give (0,1,0).
            const glm::vec3 face = glm::cross(mVertices[sub[t + 1]] - a, mVertices[sub[t + 2]] - a);
            for (size_t k = 0; k < 3; ++k) normals[sub[t + k]] += face;
        }
    }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        // A vertex in no triangle, or whose faces cancel out, has length 0; it gets an upward
        // normal instead of a division by zero.
        n = len > 0 ? n / len : glm::vec3(0, 1, 0);
    }
    mNormals = std::move(normals);
    ++mRevision;
}

void Mesh::Clear() {
    mVertices.clear();
    mNormals.clear();
    mUv0.clear();
    mUv1.clear();
    mColors.clear();
    mSubMeshes.clear();
    mBounds = Bounds{};
    // The revision goes up instead of back to 0, so a renderer comparing revisions sees the
    // change. Name and index format are kept.
    ++mRevision;
}

}  // namespace bw
