/*
 * Runs two physics effects, a shattering object and a crushed barrel, inside a small simulated
 * scene. The tests build the objects through PhysicsFixture, trigger the effect, let simulated
 * time pass and then read transforms, velocities and ray hits. The times matter: checks are placed
 * before and after the piece lifetime or the crush duration set at the top of the test.
 */
#include "PhysicsFixture.h"

#include "platform/physics/BarrelCrusher.h"
#include "platform/physics/ObjectExploder.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

using test::PhysicsFixture;

TEST(Effects, AnExploderHidesTheObjectAndItsPiecesFlyApartFallAndGo) {
    PhysicsFixture f;
    SceneObject &service = f.Object("Exploder", {0, 0, 0});
    auto &exploder = service.AddComponent<ObjectExploder>();
    exploder.pieceCount = 8;
    exploder.pieceLifetime = 2.0f;
    SceneObject &vase = f.Object("Vase", {0, 5, 0});
    f.Box(vase, {1, 2, 1});
    f.Step();
    ASSERT_EQ(ObjectExploder::FindFirst(f.context.GetScene()), &exploder);

    const std::vector<SceneObject *> pieces = exploder.Explode(vase);
    ASSERT_EQ(pieces.size(), 8u);
    EXPECT_FALSE(vase.ActiveInHierarchy());
    // The vase box is 2 high and eight pieces come from halving it along each axis, so a piece is
    // 2 / 2 = 1 high.
    EXPECT_NEAR(pieces[0]->GetComponent<BoxCollider>()->Size().y, 1.0f, 1e-6f);
    std::vector<glm::vec3> start;
    for (SceneObject *p : pieces) start.push_back(p->GetTransform().Position());
    f.context.Simulate(1.2f);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const glm::vec3 now = pieces[i]->GetTransform().Position();
        EXPECT_LT(now.y, start[i].y) << i;
        // Outward: each piece moved away from the vase's centre across the ground plane.
        const glm::vec2 from(start[i].x, start[i].z), to(now.x, now.z);
        EXPECT_GT(glm::length(to), glm::length(from)) << i;
    }
    // 1.2 + 0.9 = 2.1 seconds passes the lifetime of 2.0. The pointers in pieces must not be used
    // from here on, so the check looks a piece up by name.
    f.context.Simulate(0.9f);
    EXPECT_EQ(f.context.GetScene().Find("Vase piece 0", true), nullptr);
    EXPECT_TRUE(exploder.Explode(vase).empty()) << "a hidden object does not shatter again";
}

TEST(Effects, ABarrelCrushSquashesItAndPushesNearbyBodiesAway) {
    PhysicsFixture f;
    SceneObject &barrel = f.Object("Barrel", {0, 0, 0});
    f.Box(barrel, {1, 1, 1});
    auto &crusher = barrel.AddComponent<BarrelCrusher>();
    crusher.crushSeconds = 0.5f;
    crusher.crushedScale = 0.25f;
    SceneObject &crate = f.Object("Crate", {2, 0, 0});
    f.Box(crate, {1, 1, 1});
    RigidBody &body = f.Body(crate, false);
    SceneObject &distant = f.Object("Distant", {20, 0, 0});
    f.Box(distant, {1, 1, 1});
    RigidBody &distantBody = f.Body(distant, false);
    f.Step();

    crusher.CallOperation("StartCrush");
    // Half of the 0.5 second crush, so the height must lie strictly between the full 1.0 and the
    // final 0.25.
    f.context.Simulate(0.25f);
    EXPECT_TRUE(crusher.IsCrushing());
    EXPECT_LT(barrel.GetTransform().LocalScale().y, 1.0f);
    EXPECT_GT(barrel.GetTransform().LocalScale().y, 0.25f);
    // 0.25 + 0.3 = 0.55 seconds, just past the end of the crush.
    f.context.Simulate(0.3f);
    EXPECT_TRUE(crusher.IsCrushed());
    EXPECT_FLOAT_EQ(barrel.GetTransform().LocalScale().y, 0.25f);
    f.Step();
    EXPECT_GT(body.Velocity().x, 0.1f);
    // Exact equality works because this body has no gravity and, 20 units away, gets no push at
    // all.
    EXPECT_EQ(distantBody.Velocity(), glm::vec3(0.0f));
    // The squashed barrel's collider shrank with it.
    RaycastHit hit;
    ASSERT_TRUE(f.world->Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    // The unit box scaled to 0.25 and centred on the origin has its top at 0.125, and the ray
    // starts at 5.
    EXPECT_NEAR(hit.distance, 5.0f - 0.125f, 1e-3f);
}

}  // namespace
}  // namespace bw
