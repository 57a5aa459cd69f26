#pragma once

#include "platform/core/Result.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/TriangleSoup.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace bw {

// A baked navigation mesh (one tile) and the queries on it. Movable, not copyable.
//
// Every walkable polygon carries the flag cWalkFlag; queries accept exactly those (a zero flag would be rejected
// by the default filter, so no polygon is left without one).
class NavMesh {
  public:
    // A set of polygons an agent can walk between without leaving the mesh: its area seen from above, its bounds.
    struct Island {
        int polygons = 0;
        float area = 0;
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
        glm::vec3 point{0.0f};  // the middle of one of its polygons: a place on the island to path to
        bool Contains(const glm::vec3& at, float slack) const;
    };

    static constexpr uint16_t cWalkFlag = 1;

    NavMesh();
    ~NavMesh();
    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;

    // Bakes from world-space triangles. Fails (saying why) when there is nothing walkable or a step fails.
    static Result<NavMesh> Bake(const TriangleSoup& soup, const NavMeshSettings& settings);
    // A fingerprint of the input of a bake: a baked file is only reused for the same geometry and settings.
    static uint64_t Fingerprint(const TriangleSoup& soup, const NavMeshSettings& settings);

    Status Save(const std::string& path) const;
    static Result<NavMesh> Load(const std::string& path);

    bool Valid() const { return mMesh != nullptr; }
    int PolygonCount() const;
    // Every polygon's corners in world space (counter-clockwise seen from above), for tools, tests and
    // benchmarks that look at what was baked.
    std::vector<std::vector<glm::vec3>> Polygons() const;
    // The walkable islands, largest area first. A place meant to be walked end to end has one; a second is a
    // table top, a roof or a pocket the agent can see but never reach.
    std::vector<Island> Islands() const;
    uint64_t SourceFingerprint() const { return mFingerprint; }
    void SetSourceFingerprint(uint64_t fingerprint) { mFingerprint = fingerprint; }

    // The corners of the straightest path from `start` to `end` (both snapped onto the mesh), start and end
    // included. When `end` can't be reached the path ends at the nearest reachable point. False when either
    // point is off the mesh.
    bool FindPath(const glm::vec3& start, const glm::vec3& end, std::vector<glm::vec3>& corners) const;
    // Walks the mesh surface along the straight line from `start` towards `end`: true when an edge of the mesh
    // (a wall, an obstacle) blocks it, with where it was blocked. A start off the mesh counts as blocked.
    bool Raycast(const glm::vec3& start, const glm::vec3& end, glm::vec3* hitPoint = nullptr) const;
    bool HasLineOfSight(const glm::vec3& from, const glm::vec3& to) const { return !Raycast(from, to); }
    // The nearest point on the mesh within a search box around `position`; false when there is none.
    bool ClosestPoint(const glm::vec3& position, glm::vec3& out) const;

  private:
    Status InitFrom(std::vector<unsigned char> data);

    std::vector<unsigned char> mData;  // the tile as baked, for saving
    dtNavMesh* mMesh = nullptr;
    dtNavMeshQuery* mQuery = nullptr;
    uint64_t mFingerprint = 0;
};

}  // namespace bw
