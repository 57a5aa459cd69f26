/*
 * Checks which colliders AddStaticColliders puts into a triangle soup and whether it marks their
 * triangles walkable or obstacle. Each test builds a small scene in the fixture's context,
 * starting from the same floor, gathers it into an empty soup and counts triangles by area. The
 * second test goes on to bake that soup and queries the mesh, so the marking is also tested by its
 * effect on walking.
 */
#include "game/GameModules.h"
#include "game/StaticNavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/TriangleSoup.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bw {
namespace {

// The soup keeps one area per triangle, so this counts triangles, not vertices or shapes.
int CountArea(const TriangleSoup& soup, uint8_t area) {
    return static_cast<int>(std::count(soup.areas.begin(), soup.areas.end(), area));
}

struct NavGeometryFixture : ::testing::Test {
    NavGeometryFixture() { RegisterAllModules(); }
    test::SceneTestContext context;

    // The box is 1 high and centred at y -0.5, which puts the walking surface at y 0, reaching 10
    // units each way in x and z. Its six faces give the 12 triangles used as the baseline count.
    SceneObject& StaticFloor() {
        SceneObject& floor = context.Create("Floor");
        floor.SetStatic(true);
        floor.GetTransform().SetLocalPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});
        return floor;
    }
};

// Each object besides the floor breaks one condition only: not static, a trigger, a disabled
// collider, or an inactive object. Letting any one of them through would raise the count from 12
// to 24.
TEST_F(NavGeometryFixture, OnlyStaticSolidEnabledCollidersAreGathered) {
    StaticFloor();
    SceneObject& moving = context.Create("MovingCrate");
    moving.AddComponent<BoxCollider>();
    SceneObject& zone = context.Create("Zone");
    zone.SetStatic(true);
    zone.AddComponent<BoxCollider>().SetIsTrigger(true);
    SceneObject& off = context.Create("SwitchedOff");
    off.SetStatic(true);
    off.AddComponent<BoxCollider>().SetEnabled(false);
    SceneObject& hidden = context.Create("Hidden");
    hidden.SetStatic(true);
    hidden.AddComponent<BoxCollider>();
    hidden.SetActive(false);

    TriangleSoup soup;
    AddStaticColliders(context.GetScene(), soup);
    EXPECT_EQ(soup.TriangleCount(), 12u) << "only the floor's box";
    EXPECT_EQ(CountArea(soup, TriangleSoup::cWalkable), 12);
}

TEST_F(NavGeometryFixture, RoundShapesBlockAndMeshesAreWalkable) {
    StaticFloor();
    SceneObject& trunk = context.Create("TreeTrunk");
    trunk.SetStatic(true);
    // With height 4 and its centre at y 2, the trunk stands on the floor and tops out at y 4.
    trunk.GetTransform().SetLocalPosition({5, 2, 0});
    auto& capsule = trunk.AddComponent<CapsuleCollider>();
    capsule.SetRadius(2);
    capsule.SetHeight(4);
    SceneObject& rock = context.Create("Rock");
    rock.SetStatic(true);
    rock.GetTransform().SetLocalPosition({-3, 0.5f, 0});
    rock.AddComponent<SphereCollider>().SetRadius(0.5f);
    SceneObject& ramp = context.Create("Ramp");
    ramp.SetStatic(true);
    // The index order 0, 2, 1 makes the triangle's normal point up (+y); 0, 1, 2 would turn it
    // face down.
    ramp.AddComponent<MeshCollider>().SetTriangles({{0, 0, 5}, {2, 0, 5}, {2, 0, 7}}, {0, 2, 1});
    SceneObject& broken = context.Create("BrokenMesh");
    broken.SetStatic(true);
    // Indices 1 and 2 lie past the single vertex, so this mesh must add nothing to the walkable
    // count below.
    broken.AddComponent<MeshCollider>().SetTriangles({{0, 0, 0}}, {0, 1, 2});

    TriangleSoup soup;
    AddStaticColliders(context.GetScene(), soup);
    EXPECT_EQ(CountArea(soup, TriangleSoup::cWalkable), 12 + 1) << "floor box and the ramp's triangle";
    EXPECT_EQ(CountArea(soup, TriangleSoup::cObstacle), 24) << "trunk and rock as blocking boxes";

    // The trunk's top, wide enough to survive the bake as a region, is no island of floor: the nearest walkable
    // point is down on the ground.
    auto mesh = NavMesh::Bake(soup, NavMeshSettings{});
    ASSERT_TRUE(mesh) << mesh.Error();
    glm::vec3 nearest{};
    // The query sits 0.1 above the trunk's top, so a walkable region left there would be nearest,
    // at a height of about 4, and fail the bound of 0.3.
    ASSERT_TRUE(mesh.Value().ClosestPoint({5, 4.1f, 0}, nearest));
    EXPECT_LT(nearest.y, 0.3f);
}

}  // namespace
}  // namespace bw
