#pragma once

#include "GlApi.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace bw {

class Mesh;

// Meshes on the GPU: one vertex array per mesh, uploaded the first time it is
// drawn and again only when its revision changes. Entries not drawn for a while
// are freed, so meshes the game dropped do not pile up. Vertex attributes: 0
// position, 1 normal, 2 uv0, 3 colour (white when the mesh has none).
class MeshCache {
  public:
    struct SubMesh {
        GLsizei count = 0;
        size_t offsetBytes = 0;
    };
    struct Entry {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        GLenum indexType = GL_UNSIGNED_SHORT;
        std::vector<SubMesh> subMeshes;
        uint64_t revision = 0;
        size_t vertexCount = 0;
        uint64_t lastUsed = 0;
    };

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The mesh's entry, uploaded if needed; null for a mesh with nothing to draw.
    const Entry* Get(const Mesh& mesh, uint64_t frame);
    // Frees entries unused for `frames` frames.
    void Trim(uint64_t frame, uint64_t frames);
    size_t Size() const { return mEntries.size(); }
    uint64_t Uploads() const { return mUploads; }

  private:
    void Upload(const Mesh& mesh, Entry& entry);
    static void Free(Entry& entry);

    std::unordered_map<const Mesh*, Entry> mEntries;
    uint64_t mUploads = 0;
};

}  // namespace bw
