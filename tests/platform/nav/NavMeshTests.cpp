/*
 * Bakes a navigation mesh from a 20 x 20 floor with a box in its middle, asks it for paths, sight
 * lines, polygons and islands, and compares the answers with distances worked out by hand. The
 * fixture bakes afresh for each test, so no mesh state passes between them. The expected numbers
 * rest on the scene's agent radius of 0.4 and its cell size of 0.2: change either and the limits
 * here must follow. Tests without the fixture cover empty meshes, unreadable files and input that
 * cannot be baked.
 */
#include "NavTestScene.h"
#include "platform/nav/NavMesh.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace bw {
namespace {

class NavMeshTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on with a
        // mesh that was not baked.
        auto baked = NavMesh::Bake(test::FloorAndBoxSoup(), test::SmallPlaceSettings());
        ASSERT_TRUE(baked.Ok()) << baked.Error();
        mesh = std::move(baked.Value());
    }
    NavMesh mesh;
};

// True when some corner of the path lies beside the box (outside its z range, widened by the agent radius).
bool BendsRoundTheBox(const std::vector<glm::vec3>& corners) {
    // The agent radius puts the nearest walkable lines at 8 - 0.4 = 7.6 and 12 + 0.4 = 12.4; the
    // limits 7.7 and 12.3 leave 0.1 of slack. A straight path has corners only at x = 1 and x =
    // 19, so it gives false.
    for (const glm::vec3& c : corners) {
        if (c.x > 7 && c.x < 13 && (c.z < 7.7f || c.z > 12.3f)) return true;
    }
    return false;
}

TEST_F(NavMeshTest, APathAcrossTheFloorBendsRoundTheBox) {
    EXPECT_GT(mesh.PolygonCount(), 0);
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(mesh.FindPath({1, 0, 10}, {19, 0, 10}, corners));
    // The start, one bend at the least, and the end.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(corners.front().x, 1, 0.3f);
    EXPECT_NEAR(corners.back().x, 19, 0.3f);
    EXPECT_NEAR(corners.back().z, 10, 0.3f);
    EXPECT_TRUE(BendsRoundTheBox(corners));
}

TEST_F(NavMeshTest, LineOfSightIsBlockedByTheBoxAndClearBesideIt) {
    struct Case {
        glm::vec3 from, to;
        bool blocked;
    };
    const Case cases[] = {
        {{1, 0, 10}, {19, 0, 10}, true}, {{10, 0, 1}, {10, 0, 19}, true},  {{1, 0, 2}, {19, 0, 2}, false},
        {{1, 0, 10}, {6, 0, 10}, false}, {{-50, 0, -50}, {1, 0, 1}, true},  // starting off the mesh
    };
    for (const Case& c : cases) {
        glm::vec3 hit(0.0f);
        EXPECT_EQ(mesh.Raycast(c.from, c.to, &hit), c.blocked) << c.from.x << "," << c.from.z;
        EXPECT_EQ(mesh.HasLineOfSight(c.from, c.to), !c.blocked);
        // Picks out the first case alone: the other blocked rays start at x = 10 and x = -50. The
        // ray stops where the mesh ends, at 8 - 0.4 = 7.6, not at the box's face at x = 8.
        if (c.blocked && c.from.x == 1) {
            EXPECT_NEAR(hit.x, 7.6f, 0.3f) << "stopped at the box's edge";
        }
    }
}

// Shoelace area of a polygon seen from above.
float AreaFromAbove(const std::vector<glm::vec3>& corners) {
    float twice = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const glm::vec3& a = corners[i];
        const glm::vec3& b = corners[(i + 1) % corners.size()];
        // Each edge adds a signed term, and the sign of the sum depends on the winding, hence the
        // abs below. The unit square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2, so its
        // area is 1. Height is left out, so a slope counts by its footprint.
        twice += a.x * b.z - b.x * a.z;
    }
    return std::abs(twice) * 0.5f;
}

TEST_F(NavMeshTest, PolygonsCoverTheFloorAroundTheBoxAndItsTopKeepingTheAgentRadiusFromEdges) {
    const auto polygons = mesh.Polygons();
    ASSERT_EQ(static_cast<int>(polygons.size()), mesh.PolygonCount());
    float floorArea = 0, topArea = 0;
    for (const auto& p : polygons) {
        ASSERT_GE(p.size(), 3u);
        float y = 0;
        for (const glm::vec3& c : p) {
            // The mesh should end 0.4 inside the floor's edges, at 0.4 and 19.6; the limits allow
            // 0.1 more.
            EXPECT_GE(c.x, 0.3f);
            EXPECT_LE(c.x, 19.7f);
            EXPECT_GE(c.z, 0.3f);
            EXPECT_LE(c.z, 19.7f);
            y += c.y / static_cast<float>(p.size());
        }
        // The mean height sorts the polygons: near 0 is the floor, and what is left must lie near
        // the box's top at 2.
        if (std::abs(y) < 0.3f) {
            floorArea += AreaFromAbove(p);
        } else {
            EXPECT_NEAR(y, 2.0f, 0.3f) << "only the floor and the box's top are walkable";
            topArea += AreaFromAbove(p);
        }
    }
    // The floor less a border of the agent radius, round the box too, is 19.2^2 - 4.8^2 = 345.6 m2; the voxel bake
    // widens the border by up to a cell, so a little less. The top: about 3.2^2.
    EXPECT_GT(floorArea, 320.0f);
    EXPECT_LT(floorArea, 345.6f);
    EXPECT_NEAR(topArea, 10.24f, 2.0f);
}

TEST(NavMeshPolygons, AnEmptyMeshHasNone) { EXPECT_TRUE(NavMesh().Polygons().empty()); }

TEST_F(NavMeshTest, TheFloorAndTheBoxTopAreTwoIslandsLargestFirst) {
    const std::vector<NavMesh::Island> islands = mesh.Islands();
    // The box is 2 high and the agent climbs 0.4 at most, so nothing links its top to the floor.
    ASSERT_EQ(islands.size(), 2u);
    int polygons = 0;
    for (const NavMesh::Island& island : islands) polygons += island.polygons;
    EXPECT_EQ(polygons, mesh.PolygonCount()) << "every polygon belongs to one island";
    EXPECT_GT(islands[0].area, 320.0f);
    EXPECT_TRUE(islands[0].Contains({1, 0, 1}, 0.5f));
    EXPECT_NEAR(islands[1].area, 10.24f, 2.0f);
    EXPECT_TRUE(islands[1].Contains({10, 2, 10}, 0.3f));
    EXPECT_FALSE(islands[1].Contains({1, 0, 1}, 0.3f));
    // An island's own point must lie in it even with no tolerance.
    EXPECT_TRUE(islands[1].Contains(islands[1].point, 0));
    glm::vec3 onTop{};
    ASSERT_TRUE(mesh.ClosestPoint(islands[1].point, onTop));
    EXPECT_NEAR(onTop.y, 2.0f, 0.3f);

    // A ramp up to the box joins the top to the floor.
    TriangleSoup soup = test::FloorAndBoxSoup();
    // The ramp rises 2 over 6 units of z and meets the box's face at z = 8, level with its top. It
    // is 1.6 wide, so 0.8 is left to walk on after the agent radius is taken from both sides. The
    // vertex order makes both triangles face up.
    soup.AddMesh(glm::mat4(1.0f), {{10.8f, 0, 2}, {9.2f, 0, 2}, {9.2f, 2, 8}, {10.8f, 2, 8}}, {0, 1, 2, 0, 2, 3});
    auto ramped = NavMesh::Bake(soup, test::SmallPlaceSettings());
    ASSERT_TRUE(ramped.Ok()) << ramped.Error();
    EXPECT_EQ(ramped->Islands().size(), 1u);
    EXPECT_TRUE(NavMesh().Islands().empty());
}

TEST_F(NavMeshTest, ABakedFileRoundTripsToTheSameMesh) {
    test::TempDir dir;
    const std::string path = (dir / "Garden.nav").string();
    ASSERT_TRUE(mesh.Save(path).Ok());
    auto loaded = NavMesh::Load(path);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    EXPECT_EQ(loaded->PolygonCount(), mesh.PolygonCount());
    EXPECT_EQ(loaded->SourceFingerprint(), mesh.SourceFingerprint());
    std::vector<glm::vec3> a, b;
    ASSERT_TRUE(mesh.FindPath({1, 0, 10}, {19, 0, 10}, a));
    ASSERT_TRUE(loaded->FindPath({1, 0, 10}, {19, 0, 10}, b));
    ASSERT_EQ(a.size(), b.size());
    // Compared without tolerance: saving and loading must not change the path at all.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
}

TEST(NavMeshFile, BadFilesGiveAnErrorNamingTheFile) {
    test::TempDir dir;
    const std::string missing = (dir / "Missing.nav").string();
    auto none = NavMesh::Load(missing);
    ASSERT_FALSE(none.Ok());
    EXPECT_NE(none.Error().find(missing), std::string::npos);

    const std::string junk = (dir / "Junk.nav").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(junk) << "not a mesh at all, just words";
    auto bad = NavMesh::Load(junk);
    ASSERT_FALSE(bad.Ok());
    EXPECT_NE(bad.Error().find("Junk.nav: not a navigation mesh file"), std::string::npos) << bad.Error();

    auto baked = NavMesh::Bake(test::FloorAndBoxSoup(), test::SmallPlaceSettings());
    ASSERT_TRUE(baked.Ok());
    const std::string cut = (dir / "Cut.nav").string();
    ASSERT_TRUE(baked->Save(cut).Ok());
    // Cutting only the tail leaves the start of the file as Save wrote it, so the error must be
    // about the length and not the one the junk file gets.
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) - 10);
    auto truncated = NavMesh::Load(cut);
    ASSERT_FALSE(truncated.Ok());
    EXPECT_NE(truncated.Error().find("truncated"), std::string::npos) << truncated.Error();
}

TEST(NavMeshBake, UnusableInputSaysWhy) {
    struct Case {
        const char* name;
        TriangleSoup soup;
        NavMeshSettings settings;
        const char* error;
    };
    TriangleSoup wall;  // vertical only: nothing to walk on
    wall.AddTriangle({0, 0, 0}, {1, 3, 0}, {0, 0, 3});
    TriangleSoup badIndex = test::FloorAndBoxSoup();
    // One bad index among good ones is enough to refuse the soup, and the error must quote its
    // value.
    badIndex.indices[0] = 9999;
    NavMeshSettings zeroCell = test::SmallPlaceSettings();
    zeroCell.cellSize = 0;
    const Case cases[] = {
        {"empty", TriangleSoup{}, test::SmallPlaceSettings(), "no geometry"},
        {"wall", wall, test::SmallPlaceSettings(), "nothing is walkable"},
        {"index", badIndex, test::SmallPlaceSettings(), "index 9999 is out of range"},
        {"cell", test::FloorAndBoxSoup(), zeroCell, "cell size"},
    };
    for (const Case& c : cases) {
        auto result = NavMesh::Bake(c.soup, c.settings);
        ASSERT_FALSE(result.Ok()) << c.name;
        EXPECT_NE(result.Error().find(c.error), std::string::npos) << c.name << ": " << result.Error();
    }
}

}  // namespace
}  // namespace bw
