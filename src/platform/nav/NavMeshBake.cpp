// NavMesh::Bake: the voxel pipeline from triangles to a single Detour tile.

#include "platform/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace bw {

namespace {

// Recast's objects must go back through its own free functions. With these deleters each early
// return in Bake frees the stages built so far; unique_ptr never passes them a null pointer.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

Result<NavMesh> Fail(const std::string& what) { return Result<NavMesh>::Failure("Navigation mesh bake: " + what); }

// `why` is set only on failure. The tests are written as `!(v > 0)` so that NaN, for which such a
// comparison is false, fails as well.
bool SettingsUsable(const NavMeshSettings& s, std::string& why) {
    const float positives[] = {s.cellSize, s.cellHeight, s.agentHeight};
    for (float v : positives) {
        if (!(v > 0) || !std::isfinite(v)) {
            why = "cell size, cell height and agent height must be above zero";
            return false;
        }
    }
    if (!(s.agentRadius >= 0) || !(s.agentMaxClimb >= 0) || !(s.agentMaxSlope >= 0 && s.agentMaxSlope < 90)) {
        why = "agent radius and climb must not be negative and the slope must lie in 0..90 degrees";
        return false;
    }
    return true;
}

// Where the vertical line through (x, z) runs inside the box: false when it misses.
bool VerticalExtent(const glm::mat4& worldToBox, const glm::vec3& half, float x, float z, float& low, float& high) {
    // Slab test in box space. World height serves as the line's parameter, since the origin is
    // taken at height 0 and `up` is one world unit (w = 0 keeps the translation out). An unrotated
    // box of half height 1 centred at height 3 has origin y -3, giving (-1 + 3) / 1 = 2 and (1 +
    // 3) / 1 = 4.
    const glm::vec3 origin(worldToBox * glm::vec4(x, 0, z, 1));
    const glm::vec3 up(worldToBox * glm::vec4(0, 1, 0, 0));
    low = -FLT_MAX;
    high = FLT_MAX;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces: the line is either outside them at every height, a miss,
        // or not limited by them.
        if (std::abs(up[axis]) < 1e-6f) {
            if (std::abs(origin[axis]) > half[axis]) return false;
            continue;
        }
        float a = (-half[axis] - origin[axis]) / up[axis];
        float b = (half[axis] - origin[axis]) / up[axis];
        if (a > b) std::swap(a, b);
        low = std::max(low, a);
        high = std::min(high, b);
    }
    return low < high;
}

// Fills each solid box column by column between its faces. The fill carries no walkable area; where its top meets
// the rasterised top face the spans merge and keep the face's area, so a walkable box top stays walkable.
bool FillSolids(rcContext& ctx, const TriangleSoup& soup, const rcConfig& cfg, rcHeightfield& hf) {
    const float top = cfg.bmax[1] - cfg.bmin[1];
    for (const TriangleSoup::Solid& solid : soup.solids) {
        const glm::mat4 worldToBox = glm::inverse(solid.boxToWorld);
        glm::vec3 lo(FLT_MAX), hi(-FLT_MAX);
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner((i & 1) ? solid.half.x : -solid.half.x, (i & 2) ? solid.half.y : -solid.half.y,
                                   (i & 4) ? solid.half.z : -solid.half.z);
            const glm::vec3 p(solid.boxToWorld * glm::vec4(corner, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // The world bounds of the turned box only narrow down the columns to try; VerticalExtent
        // decides on each. With cells of 0.2 from 0, bounds 0.5 to 1.1 give columns 2 to 5. A box
        // beside the grid gives an empty range.
        const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - cfg.bmin[0]) / cfg.cs)));
        const int x1 = std::min(cfg.width - 1, static_cast<int>(std::floor((hi.x - cfg.bmin[0]) / cfg.cs)));
        const int z0 = std::max(0, static_cast<int>(std::floor((lo.z - cfg.bmin[2]) / cfg.cs)));
        const int z1 = std::min(cfg.height - 1, static_cast<int>(std::floor((hi.z - cfg.bmin[2]) / cfg.cs)));
        for (int cz = z0; cz <= z1; ++cz) {
            for (int cx = x0; cx <= x1; ++cx) {
                const float x = cfg.bmin[0] + (static_cast<float>(cx) + 0.5f) * cfg.cs;
                const float z = cfg.bmin[2] + (static_cast<float>(cz) + 0.5f) * cfg.cs;
                float low = 0, high = 0;
                if (!VerticalExtent(worldToBox, solid.half, x, z, low, high)) continue;
                low = std::max(low - cfg.bmin[1], 0.0f);
                high = std::min(high - cfg.bmin[1], top);
                if (high <= low) continue;
                // Rounded outwards: with cells 0.1 high, 0.25 to 0.52 fills 2 to 6. At least one
                // cell is filled, and both ends stay within what a span can hold.
                const int smin = std::clamp(static_cast<int>(std::floor(low / cfg.ch)), 0, RC_SPAN_MAX_HEIGHT - 1);
                const int smax = std::clamp(static_cast<int>(std::ceil(high / cfg.ch)), smin + 1, RC_SPAN_MAX_HEIGHT);
                // Where merged spans have tops within walkableClimb of each other, Recast keeps
                // the larger area value, and RC_NULL_AREA is 0, so the fill doesn't wipe out a
                // walkable face there.
                if (!rcAddSpan(&ctx, hf, cx, cz, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                               RC_NULL_AREA, cfg.walkableClimb)) {
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace

// Runs the stages in a fixed order, each feeding the next: rasterise, fill, filter, compact,
// erode, regions, contours, polygons, detail, Detour tile. A failed stage returns its own message
// and no mesh.
Result<NavMesh> NavMesh::Bake(const TriangleSoup& soup, const NavMeshSettings& s) {
    std::string why;
    if (!SettingsUsable(s, why)) return Fail(why);
    if (soup.Empty()) return Fail("no geometry to bake from");
    if (soup.indices.size() != soup.areas.size() * 3) return Fail("each triangle needs three indices and one area");
    const int vertexCount = static_cast<int>(soup.vertices.size());
    for (int i : soup.indices) {
        if (i < 0 || i >= vertexCount) return Fail("triangle index " + std::to_string(i) + " is out of range");
    }
    static_assert(sizeof(glm::vec3) == 3 * sizeof(float));
    const float* verts = &soup.vertices[0].x;
    const int triCount = static_cast<int>(soup.areas.size());

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding doesn't make the agent smaller
    // or more able: radius 0.5 with cells of 0.2 becomes 3 cells, climb 0.35 with cells of 0.1
    // becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // Settings give a side length, Recast wants an area in cells: 8 becomes 64 and 20 becomes 400.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Below 0.9 the extra height sampling is off; the default 6 becomes 6 * 0.2 = 1.2 units.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    rcCalcBounds(verts, vertexCount, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width <= 0 || cfg.height <= 0) return Fail("the geometry has no horizontal extent");
    // Widened before multiplying, as 60000 x 60000 would overflow an int. 5000 x 5000 cells, or
    // 1000 x 1000 units at the default cell size, still passes.
    if (static_cast<long long>(cfg.width) * cfg.height > 25'000'000) {
        return Fail("the area is too large for one tile at this cell size (" + std::to_string(cfg.width) + " x " +
                    std::to_string(cfg.height) + " cells)");
    }

    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return Fail("could not allocate the height field");
    }
    // Recast decides walkability by slope; triangles marked as obstacles stay solid but are never walked on.
    std::vector<unsigned char> triAreas(static_cast<size_t>(triCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount, soup.indices.data(), triCount,
                            triAreas.data());
    for (int i = 0; i < triCount; ++i) {
        const size_t t = static_cast<size_t>(i);
        // After the slope marking, which would otherwise set these triangles walkable again.
        if (soup.areas[t] == TriangleSoup::cObstacle) triAreas[t] = RC_NULL_AREA;
    }
    if (!rcRasterizeTriangles(&ctx, verts, vertexCount, soup.indices.data(), triAreas.data(), triCount, *solid,
                              cfg.walkableClimb)) {
        return Fail("could not rasterise the triangles");
    }
    // Before the filters, which judge the gaps between spans: unfilled, a box is a hollow shell
    // and a tall one could get a floor inside it.
    if (!FillSolids(ctx, soup, cfg, *solid)) return Fail("could not fill the solid boxes");
    // The first filter makes spans walkable, small steps within climb; the next two take away
    // ledges and places too low to stand in, so they come after it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return Fail("could not build the compact height field");
    }
    solid.reset();
    // Takes the agent's radius off the borders here, so later stages and queries can treat the
    // agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail("could not erode by the agent radius");
    if (!rcBuildDistanceField(&ctx, *chf)) return Fail("could not build the distance field");
    // Grows regions from the distance field just built, hence the order. The border size of 0 fits
    // a mesh with no neighbouring tiles.
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("could not build regions");

    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return Fail("could not build contours");
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) {
        return Fail("could not build polygons (too many vertices for one tile?)");
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        return Fail("could not build the detail mesh");
    }
    if (poly->npolys == 0) return Fail("nothing is walkable (check the static floor geometry and agent size)");
    for (int i = 0; i < poly->npolys; ++i) {
        // Recast leaves the flags at 0, and a polygon without flags is turned down by the query
        // filter.
        if (poly->areas[i] == RC_WALKABLE_AREA) poly->flags[i] = cWalkFlag;
    }

    dtNavMeshCreateParams params;
    // Fields not set below stay zero, which means no off-mesh connections and a tile at grid
    // position 0, 0.
    std::memset(&params, 0, sizeof(params));
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // World units here, not the rounded cell counts of `cfg`.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail("could not create the Detour tile data");
    // Copied so that Detour's allocation can be released with dtFree at once; InitFrom makes its
    // own working copy.
    std::vector<unsigned char> bytes(data, data + dataSize);
    dtFree(data);

    NavMesh mesh;
    const Status init = mesh.InitFrom(std::move(bytes));
    if (!init) return Fail(init.Error());
    mesh.mFingerprint = Fingerprint(soup, s);
    return mesh;
}

}  // namespace bw
