/*
 * Checks what PhysicsWorld answers to overlap, ray and line queries, and that colliders keep their
 * own geometry. Each test places shapes at known positions, steps the world, and compares hits
 * with distances worked out by hand from sizes and centres. The last test also lets a body fall,
 * to show that one mesh serves both queries and contacts.
 */
#include "PhysicsFixture.h"

#include "platform/physics/MeshCollider.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

using test::PhysicsFixture;

TEST(Queries, OverlapSphereListsCollidersInCreationOrderWithTriggersByChoice) {
    PhysicsFixture f;
    SceneObject &c = f.Object("C", {1.5f, 0, 0});
    f.Sphere(c, 0.5f);
    SceneObject &far = f.Object("Far", {10, 0, 0});
    f.Sphere(far, 0.5f);
    SceneObject &a = f.Object("A", {-1.5f, 0, 0});
    f.Box(a, {1, 1, 1});
    SceneObject &zone = f.Object("Zone", {0, 1.5f, 0});
    f.Box(zone, {1, 1, 1}, true);
    SceneObject &b = f.Object("B", {0, 0, 1.5f});
    f.Sphere(b, 0.5f);
    f.Body(b, false);
    f.Step();

    // The near shapes sit 1.5 from the origin and reach 0.5 towards it, so their surfaces are 1.0
    // away, inside the radius of 1.2. Far begins at 9.5. The expected order is that of creation,
    // neither by name nor by type, and the body on B does not move it.
    std::vector<std::string> names;
    for (Collider *hit : f.world->OverlapSphere({0, 0, 0}, 1.2f)) names.push_back(hit->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"C", "A", "Zone", "B"}));
    names.clear();
    for (Collider *hit : f.world->OverlapSphere({0, 0, 0}, 1.2f, TriggerQuery::Ignore)) names.push_back(hit->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"C", "A", "B"}));
}

TEST(Queries, RaysAndLinesReportTheFirstHitWithItsDistance) {
    PhysicsFixture f;
    SceneObject &veil = f.Object("Veil", {0, 0, 4});
    f.Box(veil, {2, 2, 0.2f}, true);
    SceneObject &wall = f.Object("Wall", {0, 0, 10});
    f.Box(wall, {4, 4, 2});
    f.Step();

    RaycastHit hit;
    // The direction has length 2, yet the distance comes back in world units: the wall is 2 deep
    // around z = 10, so its near face is at 9. The veil in front is a trigger and is passed over.
    ASSERT_TRUE(f.world->Raycast({0, 0, 0}, {0, 0, 2}, 100, hit, TriggerQuery::Ignore));
    EXPECT_EQ(hit.object, &wall);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.rigidBody, nullptr);

    // Picking does count triggers, so the veil at z = 3.9 wins over the wall behind it.
    EXPECT_EQ(f.world->PickCollider(Ray{{0, 0, 0}, {0, 0, 1}}), veil.GetComponent<Collider>());
    // The range of 8.5 ends short of the wall's face at 9.
    EXPECT_FALSE(f.world->Raycast({0, 0, 0}, {0, 0, 1}, 8.5f, hit, TriggerQuery::Ignore));
    // At y = 3 the line passes above the wall, whose top is at 2, and the veil, whose top is at 1.
    EXPECT_FALSE(f.world->LineCast({0, 3, 0}, {0, 3, 20}));
    // Coming from z = 30 the line meets the wall's far face at 11, so the distance is 30 - 11 =
    // 19.
    ASSERT_TRUE(f.world->LineCast({0, 1, 30}, {0, 1, 0}, hit));
    EXPECT_NEAR(hit.distance, 19.0f, 1e-3f);
}

// Equal primitive colliders share one Bullet shape inside the world; each must still keep its own size.
TEST(Queries, EqualShapesStayIndependentWhenOneIsResizedAndCapsulesDifferByAxis) {
    PhysicsFixture f;
    SceneObject &a = f.Object("A", {0, 0, 0});
    BoxCollider &boxA = f.Box(a, {1, 1, 1});
    SceneObject &b = f.Object("B", {3, 0, 0});
    f.Box(b, {1, 1, 1});
    SceneObject &c = f.Object("C", {6, 0, 0});
    f.Box(c, {1, 1, 1});
    f.Body(c, false);
    // Radius 0.5 and a straight part of 1 along X or along Y: equal numbers, different shapes.
    SceneObject &lying = f.Object("Lying", {9, 0, 0});
    auto &capsuleX = lying.AddComponent<CapsuleCollider>();
    SceneObject &standing = f.Object("Standing", {12, 0, 0});
    auto &capsuleY = standing.AddComponent<CapsuleCollider>();
    for (CapsuleCollider *capsule : {&capsuleX, &capsuleY}) {
        capsule->SetRadius(0.5f);
        capsule->SetHeight(2.0f);
    }
    capsuleX.SetDirection(CapsuleDirection::X);
    capsuleY.SetDirection(CapsuleDirection::Y);
    f.Step();

    auto topAt = [&](float x) {
        RaycastHit hit;
        EXPECT_TRUE(f.world->Raycast({x, 10, 0}, {0, -1, 0}, 100, hit)) << x;
        return hit.point.y;
    };
    EXPECT_NEAR(topAt(0), 0.5f, 1e-3f);
    EXPECT_NEAR(topAt(3), 0.5f, 1e-3f);
    EXPECT_NEAR(topAt(6), 0.5f, 1e-3f);
    EXPECT_NEAR(topAt(9), 0.5f, 1e-3f);
    // The standing capsule reaches half its height of 2 above the centre, while the lying one
    // reaches just its radius of 0.5.
    EXPECT_NEAR(topAt(12), 1.0f, 1e-3f);

    // A grows to 3 / 2 = 1.5 above its centre. B and C had the same size before, C with a body,
    // and must stay at 0.5.
    boxA.SetSize({1, 3, 1});
    f.Step();
    EXPECT_NEAR(topAt(0), 1.5f, 1e-3f);
    EXPECT_NEAR(topAt(3), 0.5f, 1e-3f);
    EXPECT_NEAR(topAt(6), 0.5f, 1e-3f);
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

TEST(Queries, AMeshFloorFromPlainArraysStopsRaysAndFallingBodies) {
    test::PhysicsFixture f;
    SceneObject &ground = f.Object("Ground", {0, 0, 0});
    ground.SetStatic(true);
    ground.GetTransform().SetLocalScale({2, 1, 2});
    const glm::vec3 vertices[] = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Both triangles are wound so that the cross product of their first two edges points up,
    // towards the ball and the ray.
    const uint32_t indices[] = {0, 2, 1, 0, 3, 2};
    ground.AddComponent<MeshCollider>().SetTriangles(vertices, 4, indices, 6);
    SceneObject &ball = f.Object("Ball", {8, 2, 8});
    f.Sphere(ball, 0.5f);
    f.Body(ball);
    f.Record(ball);
    f.context.Simulate(2.0f);
    // The scale doubled the mesh, so the ball at (8, 8) is over it and rests on it.
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_TRUE(f.events.Contains("ContactEnter", "Ball", "Ground"));
    RaycastHit hit;
    // x = -9 lies outside the unscaled mesh, which ends at -5, so this ray hits only if queries
    // respect the scale.
    ASSERT_TRUE(f.world->Raycast({-9, 3, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.object, &ground);
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace bw
