/*
 * Keeps GPU copies of meshes, keyed by mesh address, and hands the renderer what it needs to draw
 * them. Get uploads when the entry is new or out of date and stamps it with the frame number; Trim
 * uses that stamp to free entries left idle. Upload interleaves the vertex data and joins the
 * submeshes' indices into one buffer. Uploading, trimming and destruction all make OpenGL calls,
 * so the context must still be current for each.
 */
#include "MeshCache.h"

#include "platform/graphics/Mesh.h"

namespace bw {

MeshCache::~MeshCache() {
    for (auto& [mesh, entry] : mEntries) Free(entry);
}

void MeshCache::Free(Entry& entry) {
    if (entry.vao) gl::DeleteVertexArrays(1, &entry.vao);
    if (entry.vbo) gl::DeleteBuffers(1, &entry.vbo);
    if (entry.ibo) gl::DeleteBuffers(1, &entry.ibo);
    // Resets the names to 0, which Upload and Get read as "nothing created yet".
    entry = Entry{};
}

// The pointer stays valid while other meshes are added, because unordered_map does not move its
// elements, but not after Trim erases the entry.
const MeshCache::Entry* MeshCache::Get(const Mesh& mesh, uint64_t frame) {
    if (mesh.VertexCount() == 0 || mesh.IndexCount() == 0) return nullptr;
    Entry& entry = mEntries[&mesh];
    // A freed mesh's address can come back for a new one; the vertex count
    // catches most such reuse, the revision the rest once the new mesh is edited.
    if (entry.vao == 0 || entry.revision != mesh.Revision() || entry.vertexCount != mesh.VertexCount()) {
        Upload(mesh, entry);
    }
    entry.lastUsed = frame;
    return &entry;
}

void MeshCache::Upload(const Mesh& mesh, Entry& entry) {
    ++mUploads;
    if (entry.vao == 0) {
        gl::GenVertexArrays(1, &entry.vao);
        gl::GenBuffers(1, &entry.vbo);
        gl::GenBuffers(1, &entry.ibo);
    }
    const size_t n = mesh.VertexCount();
    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& uvs = mesh.Uv0();
    const auto& colors = mesh.Colors();
    std::vector<float> data;
    // Twelve floats per vertex: 3 position, 3 normal, 2 uv and 4 colour.
    data.reserve(n * 12);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 p = positions[i];
        // An optional array is used only if it has one value per vertex; otherwise every vertex
        // gets the default, here an upward normal.
        const glm::vec3 nr = normals.size() == n ? normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = uvs.size() == n ? uvs[i] : glm::vec2(0);
        const glm::vec4 c = colors.size() == n ? colors[i] : glm::vec4(1);
        const float v[12] = {p.x, p.y, p.z, nr.x, nr.y, nr.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        data.insert(data.end(), v, v + 12);
    }
    // 16-bit indices halve the index buffer, but cannot address vertices beyond their range.
    const bool wide = n > Mesh::cMaxVertices16;
    entry.indexType = wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    std::vector<uint8_t> indices;
    entry.subMeshes.clear();
    for (size_t s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        SubMesh sub;
        // The offset is in bytes, as glDrawElements expects: after a first submesh of 6 short
        // indices the next starts at 12.
        sub.offsetBytes = indices.size();
        sub.count = static_cast<GLsizei>(tris.size());
        for (uint32_t index : tris) {
            if (wide) {
                const auto* b = reinterpret_cast<const uint8_t*>(&index);
                indices.insert(indices.end(), b, b + 4);
            } else {
                const auto small = static_cast<uint16_t>(index);
                const auto* b = reinterpret_cast<const uint8_t*>(&small);
                indices.insert(indices.end(), b, b + 2);
            }
        }
        entry.subMeshes.push_back(sub);
    }
    // The vertex array records the index buffer binding and the attribute pointers, so it must be
    // bound before they are set.
    gl::BindVertexArray(entry.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size()), indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    const GLint sizes[4] = {3, 3, 2, 4};
    // The offsets come out as 0, 12, 24 and 32 bytes within a stride of 48, matching the order in
    // which `data` was filled.
    size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        gl::EnableVertexAttribArray(a);
        gl::VertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        offset += static_cast<size_t>(sizes[a]) * sizeof(float);
    }
    // Unbound so that a later index buffer binding cannot alter this mesh's vertex array.
    gl::BindVertexArray(0);
    entry.revision = mesh.Revision();
    entry.vertexCount = n;
}

void MeshCache::Trim(uint64_t frame, uint64_t frames) {
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        // With lastUsed 100 and frames 60, the entry survives frame 160 and goes at 161. Adding
        // rather than subtracting avoids unsigned wraparound when lastUsed is ahead of `frame`.
        if (frame > it->second.lastUsed + frames) {
            Free(it->second);
            it = mEntries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace bw
