/*
 * Turns one baked Detour tile into something that can be saved, loaded and asked about walking.
 * Bytes from a bake or from Load both enter through InitFrom, which builds the Detour mesh and its
 * query object and keeps an unpatched copy for Save. Point and path queries share one filter and
 * one search box: a position is first snapped to a polygon, and the rest of the query works from
 * there. Polygons and Islands read the tile directly.
 */
#include "platform/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace bw {

namespace {

constexpr char cMagic[8] = {'B', 'W', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr uint32_t cFileVersion = 1;
// Caps the polygons of a corridor and the corners of a path, and sizes arrays on the stack. A
// longer corridor loses its far end, so FindPath then ends the path early, as for an unreachable
// target.
constexpr int cMaxPathPolys = 512;
// Half sizes: the search box is 4 by 8 by 4 units, so a point 3 above a floor still snaps to it
// and one 6 above does not.
constexpr float cSearchExtents[3] = {2.0f, 4.0f, 2.0f};

// FNV-1a, carried on through `h`: calls in a row hash their buffers as one stream, and an empty
// buffer leaves `h` as it was.
void HashBytes(uint64_t& h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

dtQueryFilter WalkFilter() {
    dtQueryFilter filter;
    filter.setIncludeFlags(NavMesh::cWalkFlag);
    filter.setExcludeFlags(0);
    return filter;
}

}  // namespace

NavMesh::NavMesh() = default;

// Both calls accept null, which covers a default-made or moved-from mesh. The query goes first
// because it points into the mesh.
NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(mQuery);
    dtFreeNavMesh(mMesh);
}

NavMesh::NavMesh(NavMesh&& other) noexcept { *this = std::move(other); }

NavMesh& NavMesh::operator=(NavMesh&& other) noexcept {
    if (this != &other) {
        dtFreeNavMeshQuery(mQuery);
        dtFreeNavMesh(mMesh);
        mData = std::move(other.mData);
        mMesh = std::exchange(other.mMesh, nullptr);
        mQuery = std::exchange(other.mQuery, nullptr);
        mFingerprint = other.mFingerprint;
    }
    return *this;
}

// Works on raw bytes, so reordering triangles or changing a setting by the smallest step gives
// another value. NavMeshSettings holds nothing but floats and so has no padding; a member that
// brought padding in would let stray bytes change the result.
uint64_t NavMesh::Fingerprint(const TriangleSoup& soup, const NavMeshSettings& settings) {
    uint64_t h = 14695981039346656037ull;
    HashBytes(h, soup.vertices.data(), soup.vertices.size() * sizeof(glm::vec3));
    HashBytes(h, soup.indices.data(), soup.indices.size() * sizeof(int));
    HashBytes(h, soup.areas.data(), soup.areas.size());
    HashBytes(h, soup.solids.data(), soup.solids.size() * sizeof(TriangleSoup::Solid));
    HashBytes(h, &settings, sizeof(settings));
    return h;
}

// Builds the new mesh and query in locals and swaps them in at the end, so a failure leaves the
// current ones usable.
Status NavMesh::InitFrom(std::vector<unsigned char> data) {
    if (data.empty()) return Status::Failure("empty tile data");
    // Detour patches links into the tile it is given, so it gets its own copy and the pristine one is kept.
    auto* tile = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    if (!tile) return Status::Failure("out of memory");
    std::memcpy(tile, data.data(), data.size());
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(tile, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        if (mesh) {
            dtFreeNavMesh(mesh);  // it owns the tile once init has been called
        } else {
            dtFree(tile);
        }
        return Status::Failure("the tile data is not a navigation mesh this build can read");
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    // 2048 is the node pool of a search; one that runs out still succeeds, with a path to the
    // nearest place it got to.
    if (!query || dtStatusFailed(query->init(mesh, 2048))) {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        return Status::Failure("could not set up path queries");
    }
    dtFreeNavMeshQuery(mQuery);
    dtFreeNavMesh(mMesh);
    mMesh = mesh;
    mQuery = query;
    mData = std::move(data);
    return {};
}

int NavMesh::PolygonCount() const {
    if (!mMesh) return 0;
    // Through a const pointer the public getTile is chosen; Detour's non-const overload is
    // private.
    const dtNavMesh* mesh = mMesh;
    int count = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

std::vector<std::vector<glm::vec3>> NavMesh::Polygons() const {
    std::vector<std::vector<glm::vec3>> polygons;
    if (!mMesh) return polygons;
    const dtNavMesh* mesh = mMesh;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            std::vector<glm::vec3>& corners = polygons.emplace_back();
            for (int v = 0; v < poly.vertCount; ++v) {
                const float* at = &tile->verts[poly.verts[v] * 3];
                corners.emplace_back(at[0], at[1], at[2]);
            }
        }
    }
    return polygons;
}

// Tests the bounding box only: a point in the notch of an L-shaped island counts as inside. A flat
// island has a box of no height, so `slack` is what lets in positions slightly above or below it.
bool NavMesh::Island::Contains(const glm::vec3& at, float slack) const {
    return at.x >= min.x - slack && at.x <= max.x + slack && at.y >= min.y - slack && at.y <= max.y + slack &&
           at.z >= min.z - slack && at.z <= max.z + slack;
}

// Flood fill over shared edges: each ground polygon not yet in an island seeds a new one, and the
// stack spreads it to neighbours until none are left.
std::vector<NavMesh::Island> NavMesh::Islands() const {
    std::vector<Island> islands;
    if (!mMesh) return islands;
    const dtNavMesh* mesh = mMesh;
    for (int t = 0; t < mesh->getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh->getTile(t);
        if (!tile || !tile->header) continue;
        const int count = tile->header->polyCount;
        // The mesh is baked as one tile, so neighbours are the polygons' own edge links within it.
        std::vector<int> island(static_cast<size_t>(count), -1);
        std::vector<int> stack;
        for (int seed = 0; seed < count; ++seed) {
            if (island[static_cast<size_t>(seed)] >= 0 || tile->polys[seed].getType() != DT_POLYTYPE_GROUND) {
                continue;
            }
            const int id = static_cast<int>(islands.size());
            Island& found = islands.emplace_back();
            found.min = glm::vec3(FLT_MAX);
            found.max = glm::vec3(-FLT_MAX);
            const dtPoly& first = tile->polys[seed];
            for (int v = 0; v < first.vertCount; ++v) {
                const float* at = &tile->verts[first.verts[v] * 3];
                // Detour polygons are convex, so the mean of the corners lies within.
                found.point += glm::vec3(at[0], at[1], at[2]) / static_cast<float>(first.vertCount);
            }
            island[static_cast<size_t>(seed)] = id;
            stack.assign(1, seed);
            while (!stack.empty()) {
                const int p = stack.back();
                stack.pop_back();
                const dtPoly& poly = tile->polys[p];
                ++found.polygons;
                // Twice the signed area in x and z by the shoelace sum: a 2 by 3 rectangle gives
                // 12 or -12 by winding, and 6 below. Heights don't enter, so a ramp counts by its
                // footprint.
                float twice = 0;
                for (int v = 0; v < poly.vertCount; ++v) {
                    const float* a = &tile->verts[poly.verts[v] * 3];
                    const float* b = &tile->verts[poly.verts[(v + 1) % poly.vertCount] * 3];
                    twice += a[0] * b[2] - b[0] * a[2];
                    found.min = glm::min(found.min, glm::vec3(a[0], a[1], a[2]));
                    found.max = glm::max(found.max, glm::vec3(a[0], a[1], a[2]));
                    const unsigned short nei = poly.neis[v];
                    // An edge stores 0 for a border, or the neighbour's index plus one, so 5 means
                    // polygon 4. The DT_EXT_LINK bit marks edges that lead to another tile.
                    if (nei == 0 || (nei & DT_EXT_LINK) != 0) continue;
                    const int next = nei - 1;
                    if (next < count && island[static_cast<size_t>(next)] < 0 &&
                        tile->polys[next].getType() == DT_POLYTYPE_GROUND) {
                        // Marked when pushed, not when popped, or a polygon reached from two
                        // neighbours could be counted twice.
                        island[static_cast<size_t>(next)] = id;
                        stack.push_back(next);
                    }
                }
                found.area += std::abs(twice) * 0.5f;
            }
        }
    }
    std::stable_sort(islands.begin(), islands.end(), [](const Island& a, const Island& b) { return a.area > b.area; });
    return islands;
}

// Layout: 8 bytes magic, 4 version, 8 fingerprint, 4 size, then the tile, in the machine's own
// byte order. Load reads by these offsets, so the two must change together, along with
// cFileVersion.
Status NavMesh::Save(const std::string& path) const {
    if (!Valid()) return Status::Failure(path + ": no navigation mesh to save");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return Status::Failure(path + ": cannot open for writing");
    const uint32_t size = static_cast<uint32_t>(mData.size());
    out.write(cMagic, sizeof(cMagic));
    out.write(reinterpret_cast<const char*>(&cFileVersion), sizeof(cFileVersion));
    out.write(reinterpret_cast<const char*>(&mFingerprint), sizeof(mFingerprint));
    out.write(reinterpret_cast<const char*>(&size), sizeof(size));
    out.write(reinterpret_cast<const char*>(mData.data()), static_cast<std::streamsize>(mData.size()));
    out.close();
    if (!out) return Status::Failure(path + ": write failed");
    return {};
}

Result<NavMesh> NavMesh::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<NavMesh>::Failure(path + ": cannot open the navigation mesh file");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr size_t header = sizeof(cMagic) + sizeof(uint32_t) + sizeof(uint64_t) + sizeof(uint32_t);
    if (bytes.size() < header || std::memcmp(bytes.data(), cMagic, sizeof(cMagic)) != 0) {
        return Result<NavMesh>::Failure(path + ": not a navigation mesh file");
    }
    uint32_t version = 0;
    uint64_t fingerprint = 0;
    uint32_t size = 0;
    std::memcpy(&version, bytes.data() + 8, sizeof(version));
    std::memcpy(&fingerprint, bytes.data() + 12, sizeof(fingerprint));
    std::memcpy(&size, bytes.data() + 20, sizeof(size));
    if (version != cFileVersion) {
        return Result<NavMesh>::Failure(path + ": navigation mesh file version " + std::to_string(version) +
                                        ", expected " + std::to_string(cFileVersion));
    }
    // An exact match, so extra bytes at the end are refused too. A size of 0 passes here and fails
    // in InitFrom.
    if (bytes.size() != header + size) {
        return Result<NavMesh>::Failure(path + ": truncated navigation mesh file (" + std::to_string(bytes.size()) +
                                        " bytes, header says " + std::to_string(header + size) + ")");
    }
    NavMesh mesh;
    const Status init = mesh.InitFrom(std::vector<unsigned char>(bytes.begin() + header, bytes.end()));
    if (!init) return Result<NavMesh>::Failure(path + ": " + init.Error());
    mesh.mFingerprint = fingerprint;
    return mesh;
}

bool NavMesh::ClosestPoint(const glm::vec3& position, glm::vec3& out) const {
    if (!mQuery) return false;
    const dtQueryFilter filter = WalkFilter();
    dtPolyRef ref = 0;
    float nearest[3];
    // An empty search box is a success with a zero reference, so both are tested; `out` stays
    // untouched on failure.
    if (dtStatusFailed(mQuery->findNearestPoly(&position.x, cSearchExtents, &filter, &ref, nearest)) || !ref) {
        return false;
    }
    out = glm::vec3(nearest[0], nearest[1], nearest[2]);
    return true;
}

// Three steps: snap both ends, find the corridor of polygons between them, then pull a string
// through it to get corners. Two different points in one polygon give just those two.
bool NavMesh::FindPath(const glm::vec3& start, const glm::vec3& end, std::vector<glm::vec3>& corners) const {
    corners.clear();
    if (!mQuery) return false;
    const dtQueryFilter filter = WalkFilter();
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    float startPos[3];
    float endPos[3];
    mQuery->findNearestPoly(&start.x, cSearchExtents, &filter, &startRef, startPos);
    mQuery->findNearestPoly(&end.x, cSearchExtents, &filter, &endRef, endPos);
    if (!startRef || !endRef) return false;
    dtPolyRef polys[cMaxPathPolys];
    int polyCount = 0;
    if (dtStatusFailed(
            mQuery->findPath(startRef, endRef, startPos, endPos, &filter, polys, &polyCount, cMaxPathPolys)) ||
        polyCount == 0) {
        return false;
    }
    float target[3] = {endPos[0], endPos[1], endPos[2]};
    if (polys[polyCount - 1] != endRef) {  // unreachable: go as near as the corridor allows
        mQuery->closestPointOnPoly(polys[polyCount - 1], endPos, target, nullptr);
    }
    float straight[cMaxPathPolys * 3];
    int straightCount = 0;
    if (dtStatusFailed(mQuery->findStraightPath(startPos, target, polys, polyCount, straight, nullptr, nullptr,
                                                &straightCount, cMaxPathPolys))) {
        return false;
    }
    corners.reserve(static_cast<size_t>(straightCount));
    for (int i = 0; i < straightCount; ++i) {
        corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    }
    return !corners.empty();
}

// Works from the start's snapped position, while `end` goes in as given. Without a mesh the answer
// is blocked, so HasLineOfSight is false, and `hitPoint` is left alone, as it is when nothing
// blocks.
bool NavMesh::Raycast(const glm::vec3& start, const glm::vec3& end, glm::vec3* hitPoint) const {
    if (!mQuery) return true;
    const dtQueryFilter filter = WalkFilter();
    dtPolyRef startRef = 0;
    float startPos[3];
    mQuery->findNearestPoly(&start.x, cSearchExtents, &filter, &startRef, startPos);
    if (!startRef) {
        if (hitPoint) *hitPoint = start;
        return true;
    }
    float t = 0;
    float normal[3];
    dtPolyRef path[cMaxPathPolys];
    int pathCount = 0;
    if (dtStatusFailed(
            mQuery->raycast(startRef, startPos, &end.x, &filter, &t, normal, path, &pathCount, cMaxPathPolys))) {
        if (hitPoint) *hitPoint = start;
        return true;
    }
    if (t >= 1.0f) return false;  // FLT_MAX: the line reached its end on the mesh
    // `t` is the fraction of the way: from x 2 to x 10 with t 0.25 the hit is at x 4. The height
    // is interpolated the same way and not read from the mesh.
    if (hitPoint) {
        const glm::vec3 from(startPos[0], startPos[1], startPos[2]);
        *hitPoint = from + (end - from) * t;
    }
    return true;
}

}  // namespace bw
