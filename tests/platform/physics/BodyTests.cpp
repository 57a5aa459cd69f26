/*
 * Steps a small physics world and checks how bodies and colliders follow transforms, forces,
 * run-time edits and sleep. Most tests build objects through the fixture, step, change something
 * and step again, because a change made between steps reaches the physics world in the next one.
 * Results are read from the body, from the object's transform, from rays cast into the world or
 * from recorded trigger events. The last test steps nothing and checks only what Validate reports.
 */
#include "PhysicsFixture.h"

#include "platform/physics/MeshCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace bw {
namespace {

using test::PhysicsFixture;

TEST(Bodies, AKinematicChildFollowsItsMovingParent) {
    PhysicsFixture f;
    SceneObject &cart = f.Object("Cart", {0, 0, 0});
    SceneObject &rider = f.Object("Rider", {0, 1, 0}, &cart);
    f.Box(rider, {1, 1, 1});
    RigidBody &body = f.Body(rider, true, true);
    f.Step();
    for (int i = 1; i <= 10; ++i) {
        // Only the cart is moved. The rider keeps its local offset of 1 in y, so its body must
        // show the cart's x and its own height.
        cart.GetTransform().SetPosition({0.5f * i, 0, 0});
        f.Step();
        EXPECT_NEAR(body.Position().x, 0.5f * i, 1e-5f);
        EXPECT_NEAR(body.Position().y, 1.0f, 1e-5f);
    }
    // The collider went along: a ray down through the new place finds it.
    RaycastHit hit;
    // The cart ended at 0.5 * 10 = 5. The unit box is centred at y = 1, so its top is at 1.5 and
    // the ray from y = 10 travels 8.5.
    ASSERT_TRUE(f.world->Raycast({5, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.object, &rider);
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
}

// The step looks only below moved transforms that hold bodies or colliders: a body given a new parent must follow
// that parent's later moves, however deep below it sits, and stop following a parent it left.
TEST(Bodies, ABodyFollowsTheParentItIsGivenAndNotTheOneItLeft) {
    PhysicsFixture f;
    SceneObject &cart = f.Object("Cart", {0, 0, 0});
    SceneObject &seat = f.Object("Seat", {0, 0, 0}, &cart);
    SceneObject &figure = f.Object("Figure", {0, 0, 0}, &cart);  // moves all the time, holds nothing physical
    f.Object("Arm", {0, 1, 0}, &figure);
    SceneObject &rider = f.Object("Rider", {0, 1, 0});
    f.Box(rider, {1, 1, 1});
    RigidBody &body = f.Body(rider, false, true);
    f.Step(3);
    // Passing true keeps the world pose. The rider now hangs two levels below the cart, which is
    // the transform that moves.
    rider.GetTransform().SetParent(&seat.GetTransform(), true);
    for (int i = 1; i <= 5; ++i) {
        cart.GetTransform().SetPosition({2.0f * static_cast<float>(i), 0, 0});
        figure.GetTransform().SetLocalEulerAngles({0, 20.0f * static_cast<float>(i), 0});
        f.Step();
        EXPECT_NEAR(body.Position().x, 2.0f * static_cast<float>(i), 1e-5f) << "step " << i;
    }
    // The cart stands at 2 * 5 = 10 when the rider is let go. A rider still tied to it would be
    // pulled to -20 by the next line.
    rider.GetTransform().SetParent(nullptr, true);
    cart.GetTransform().SetPosition({-20, 0, 0});
    f.Step();
    EXPECT_NEAR(body.Position().x, 10.0f, 1e-5f) << "left behind where it was let go";
    // Taken along again: it sits on the seat wherever the cart goes.
    rider.GetTransform().SetParent(&seat.GetTransform(), false);
    // With false the world pose is not kept, so the local place is set here: 1 above the seat,
    // which the cart then carries to x = -10.
    rider.GetTransform().SetLocalPosition({0, 1, 0});
    cart.GetTransform().SetPosition({-10, 0, 0});
    f.Step();
    EXPECT_NEAR(body.Position().x, -10.0f, 1e-5f);
    RaycastHit hit;
    ASSERT_TRUE(f.world->Raycast({-10, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.object, &rider);
}

TEST(Bodies, AJumpUnderSceneGravityPeaksWherePlainKinematicsSays) {
    PhysicsFixture f;
    const float rate = 240.0f;
    // Gravity and step rate come from the scene's settings, so they take effect by loading it and
    // not by setting them on the world.
    f.context.GetEngine().RegisterSceneBuilder("Moon", [](Scene &scene) {
        scene.Settings().gravity = {0, -4, 0};
        scene.Settings().physicsRate = 240;
        return Status{};
    });
    ASSERT_TRUE(f.context.GetEngine().LoadSceneNow("Moon"));
    // The fixture has to step at the rate the scene asks for, or the step counts below would not
    // mean seconds.
    f.SetRate(rate);
    EXPECT_EQ(f.world->Gravity(), glm::vec3(0, -4, 0));
    SceneObject &pet = f.Object("Pet", {0, 0, 0});
    f.Sphere(pet, 0.3f);
    RigidBody &body = f.Body(pet);
    body.SetAngularDrag(0);
    body.SetVelocity({0, 6, 0});
    float top = 0;
    // Two seconds of steps; the top is reached after v / g = 6 / 4 = 1.5 seconds, so the peak
    // falls inside the loop.
    for (int i = 0; i < static_cast<int>(rate * 2); ++i) {
        f.Step();
        top = std::max(top, pet.GetTransform().Position().y);
    }
    // v² / 2g = 36 / 8; one step of semi-implicit integration loses at most v·dt/2.
    EXPECT_NEAR(top, 4.5f, 6.0f / rate);
}

TEST(Bodies, ForceModesChangeVelocityByTheirOwnRules) {
    struct Case {
        ForceMode mode;
        glm::vec3 push;
        float expected;  // x velocity after one step, mass 2
    };
    const float dt = 1.0f / 60.0f;
    // Force and Impulse are divided by the mass of 2, the other two are not; Force and
    // Acceleration are spread over time and so scaled by dt. Thus a force of 10 gives 10 / 2 * dt,
    // while an impulse of 2 gives 2 / 2 = 1 at once.
    const Case cases[] = {{ForceMode::Force, {10, 0, 0}, 5 * dt},
                          {ForceMode::Acceleration, {10, 0, 0}, 10 * dt},
                          {ForceMode::Impulse, {2, 0, 0}, 1},
                          {ForceMode::VelocityChange, {3, 0, 0}, 3}};
    for (const Case &c : cases) {
        PhysicsFixture f;
        SceneObject &crate = f.Object("Crate", {0, 0, 0});
        f.Box(crate, {1, 1, 1});
        RigidBody &body = f.Body(crate, false);
        body.SetMass(2);
        // Stepping once before the push leaves exactly one step in which it acts, which is what
        // the expected values assume.
        f.Step();
        body.AddForce(c.push, c.mode);
        f.Step();
        EXPECT_NEAR(body.Velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
    }
}

TEST(Bodies, FrozenAxesDoNotMove) {
    PhysicsFixture f;
    SceneObject &crate = f.Object("Crate", {0, 0, 0});
    f.Box(crate, {1, 1, 1});
    RigidBody &body = f.Body(crate, false);
    body.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    f.Step();
    // The same push goes into a frozen and a free axis. In ten steps y should gain 5 * 10 / 60,
    // about 0.83, while x must stay exactly 0.
    body.AddForce({5, 5, 0}, ForceMode::VelocityChange);
    body.AddTorque({0, 3, 0}, ForceMode::VelocityChange);
    f.Step(10);
    EXPECT_EQ(crate.GetTransform().Position().x, 0.0f);
    EXPECT_GT(crate.GetTransform().Position().y, 0.5f);
    // Compared exactly: a frozen rotation must not pick up even a rounding error from the torque.
    EXPECT_EQ(crate.GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
}

TEST(Bodies, ABodyThatTurnsNonFiniteIsFrozenAndLoggedOnce) {
    PhysicsFixture f;
    SceneObject &good = f.Object("Good", {0, 10, 0});
    f.Box(good, {1, 1, 1});
    f.Body(good);
    SceneObject &bad = f.Object("Bad", {5, 10, 0});
    f.Box(bad, {1, 1, 1});
    RigidBody &badBody = f.Body(bad);
    f.Step(3);
    // Taken after a few ordinary steps, so the body has to return to its last finite place and not
    // to where it was created.
    const glm::vec3 lastGood = bad.GetTransform().Position();
    badBody.SetVelocity({std::numeric_limits<float>::infinity(), 0, 0});
    f.Step(10);
    EXPECT_TRUE(badBody.IsFrozen());
    EXPECT_EQ(bad.GetTransform().Position(), lastGood);
    EXPECT_EQ(badBody.Velocity(), glm::vec3(0.0f));
    // Ten steps ran with the broken body in the world, yet there is one message: freezing ends the
    // reports.
    EXPECT_EQ(f.context.Logs().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(f.context.Logs().Contains(LogLevel::Error, "\"Bad\""));
    const glm::vec3 falling = good.GetTransform().Position();
    EXPECT_TRUE(std::isfinite(falling.y));
    // The other body has to keep falling: one bad body must not stop or spoil the rest of the
    // world.
    EXPECT_LT(falling.y, 9.9f);
}

TEST(Bodies, ACapsuleGrownAtRunTimeIsRebuiltBeforeTheNextStep) {
    PhysicsFixture f;
    SceneObject &post = f.Object("Post", {0, 0, 0});
    auto &capsule = post.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(2);
    f.Step();
    RaycastHit hit;
    ASSERT_TRUE(f.world->Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
    // The height includes the round caps: 2 high around y = 0 puts the top at 1, so the ray
    // travels 9.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    capsule.SetHeight(4);
    capsule.SetCenter({0, 0.5f, 0});
    f.Step();
    ASSERT_TRUE(f.world->Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
    // Half of 4 plus the centre's 0.5 puts the top at 2.5, so 10 - 2.5 = 7.5. A shape rebuilt for
    // the height but not the centre would give 8.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

TEST(Bodies, ABodyAddedAtRunTimeTakesTheObjectsColliderAlongAndLeavesItStaticWhenRemoved) {
    PhysicsFixture f;
    SceneObject &gem = f.Object("Gem", {0, 5, 0});
    f.Box(gem, {1, 1, 1});
    f.Step(5);
    // A collider without a body is static, so gravity leaves it alone.
    EXPECT_EQ(gem.GetTransform().Position().y, 5.0f);
    RigidBody &body = f.Body(gem);
    body.SetDrag(2);
    f.Step(30);
    // The collider was there before the body and must be tied to it without being added again.
    EXPECT_EQ(gem.GetComponent<Collider>()->AttachedRigidBody(), &body);
    EXPECT_LT(gem.GetTransform().Position().y, 4.5f);
    // The body goes at the end of the frame; from then on the collider stays where the body left it.
    f.context.GetScene().Destroy(body);
    f.Step();
    // Read after the step in which the body goes, so later steps are compared with the collider's
    // final resting place.
    const float dropped = gem.GetTransform().Position().y;
    f.Step(10);
    EXPECT_EQ(gem.GetComponent<Collider>()->AttachedRigidBody(), nullptr);
    EXPECT_EQ(gem.GetTransform().Position().y, dropped);
    RaycastHit hit;
    ASSERT_TRUE(f.world->Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
    // The unit box reaches 0.5 above its centre. The hit shows that the collider stayed in the
    // world and did not go with the body.
    EXPECT_NEAR(hit.point.y, dropped + 0.5f, 1e-3f);
}

TEST(Bodies, AStaticColliderMovedByCodeIsFoundAtItsNewPlace) {
    PhysicsFixture f;
    SceneObject &door = f.Object("Door", {0, 0, 0});
    f.Box(door, {1, 1, 1});
    f.Step();
    door.GetTransform().SetPosition({5, 0, 0});
    f.Step();
    RaycastHit hit;
    // The old place must be empty, so the move may not leave a copy of the shape behind.
    EXPECT_FALSE(f.world->Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
    ASSERT_TRUE(f.world->Raycast({5, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.object, &door);
}

// Still kinematic bodies sleep, so a large place's furniture costs the step nothing; a move, even one made by a
// parent's transform, must wake them and what rests on them.
TEST(Bodies, AStillKinematicBodySleepsWithWhatRestsOnItAndAParentsMoveWakesBoth) {
    PhysicsFixture f;
    SceneObject &lift = f.Object("Lift", {0, 0, 0});
    SceneObject &platform = f.Object("Platform", {0, 0, 0}, &lift);
    f.Box(platform, {4, 0.5f, 4});
    RigidBody &platformBody = f.Body(platform, false, true);
    // The platform's top is at 0.25 and the crate's half height is 0.5, so at 0.75 the crate
    // starts out just touching it.
    SceneObject &crate = f.Object("Crate", {0, 0.75f, 0});
    f.Box(crate, {1, 1, 1});
    RigidBody &crateBody = f.Body(crate);
    // Four seconds of stillness give both bodies time to fall asleep.
    f.Step(240);
    EXPECT_TRUE(platformBody.IsSleeping());
    EXPECT_TRUE(crateBody.IsSleeping());
    const float restingY = crate.GetTransform().Position().y;
    EXPECT_NEAR(restingY, 0.75f, 0.05f);

    for (int i = 1; i <= 30; ++i) {
        // The grandparent object moves, never the platform's own transform. Thirty steps of 0.02
        // lift it by 0.6, slowly enough for the crate to stay on.
        lift.GetTransform().SetPosition({0, 0.02f * static_cast<float>(i), 0});
        f.Step();
        EXPECT_FALSE(platformBody.IsSleeping()) << "step " << i;
    }
    EXPECT_FALSE(crateBody.IsSleeping());
    EXPECT_NEAR(crate.GetTransform().Position().y, restingY + 0.6f, 0.08f) << "the crate rode up with the platform";
}

// What sleeps between moves (triggers riding on bodies, static colliders moved by code) must meet what it is moved
// into, and be found where it was put, however long it slept before.
TEST(Bodies, ThingsMovedAfterSleepingMeetAndAreFoundWhereTheyArePut) {
    PhysicsFixture f;
    SceneObject &zone = f.Object("Zone", {6, 0, 0});
    f.Box(zone, {2, 2, 2}, true);
    f.Record(zone);
    SceneObject &cart = f.Object("Cart", {0, 0, 0});
    f.Body(cart, false, true);
    // The sensor is a trigger on a child of the cart, so it has to be carried by the cart's body,
    // which has no shape of its own.
    SceneObject &sensor = f.Object("Sensor", {0, 0, 0}, &cart);
    f.Box(sensor, {0.5f, 0.5f, 0.5f}, true);
    SceneObject &door = f.Object("Door", {0, 0, 10});
    f.Box(door, {1, 1, 1});
    f.Step(240);

    // The zone covers x from 5 to 7, so this puts the sensor right in its middle after a long
    // sleep.
    cart.GetTransform().SetPosition({6, 0, 0});
    door.GetTransform().SetPosition({5, 0, 10});
    f.Step(2);
    EXPECT_TRUE(f.events.Contains("TriggerEnter", "Zone", "Sensor"));
    f.Step(240);
    // Sleeping inside a trigger is not leaving it: a lost contact between two sleepers must not be
    // told as an exit.
    EXPECT_FALSE(f.events.Contains("TriggerExit", "Zone", "Sensor")) << "still inside while both sleep";
    cart.GetTransform().SetPosition({0, 0, 0});
    door.GetTransform().SetPosition({-5, 0, 10});
    f.Step(2);
    EXPECT_TRUE(f.events.Contains("TriggerExit", "Zone", "Sensor"));

    RaycastHit hit;
    // The door was found a place at x = 5 before it slept again, and must be gone from there after
    // the second move.
    EXPECT_FALSE(f.world->Raycast({5, 10, 10}, {0, -1, 0}, 20, hit));
    ASSERT_TRUE(f.world->Raycast({-5, 10, 10}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.object, &door);
}

// A kinematic body built where it already overlaps a trigger (it never moves) must still be seen by it: bodies
// sleep only after the steps that follow their building or a move.
TEST(Bodies, AKinematicBodyBuiltInsideATriggerMeetsItWithoutEverMoving) {
    PhysicsFixture f(50.0f);
    // A physics step at 50 a second takes 0.02 s and a frame only 0.0167 s, so the first frame
    // ends before a step is due.
    f.context.SetFrameSeconds(1.0f / 60.0f);  // no step in the first frame: the body is built where it was put
    SceneObject &zone = f.Object("Zone", {0, 0, 0});
    f.Box(zone, {1, 1, 1}, true);
    f.Record(zone);
    SceneObject &visitor = f.Object("Visitor", {0, 0, 5});
    f.Box(visitor, {1, 1, 1});
    f.Body(visitor, true, true);
    f.Step();
    // This move comes before the first physics step, so the visitor may already be inside the zone
    // when the world first looks at it.
    visitor.GetTransform().SetPosition({0, 0, 0});
    // Together with the first, these frames make 0.067 s, enough for three physics steps.
    f.Step(3);
    EXPECT_TRUE(f.events.Contains("TriggerEnter", "Zone", "Visitor"));
}

TEST(Bodies, TheSamePileInFreshEnginesEndsInTheSameStateBitForBit) {
    // Each call builds its own engine and world, so nothing from the first run can reach the
    // second.
    auto run = []() {
        PhysicsFixture f;
        SceneObject &floor = f.Object("Floor", {0, -0.5f, 0});
        f.Box(floor, {20, 1, 20});
        std::vector<SceneObject *> boxes;
        for (int i = 0; i < 27; ++i) {
            // Three layers of three by three, with small gaps. Box 14, for one, has column 14 % 3
            // = 2, row (14 / 3) % 3 = 1 and layer 14 / 9 = 1, which puts it at (2.02, 2.1, 1.01).
            SceneObject &box = f.Object("Box", {(i % 3) * 1.01f, 1.0f + (i / 9) * 1.1f, ((i / 3) % 3) * 1.01f});
            // A different turn for each box makes the contacts uneven, so the pile is a harder
            // test of repeatability than a tidy stack.
            box.GetTransform().SetEulerAngles({0, i * 7.0f, 0});
            f.Box(box, {1, 1, 1});
            f.Body(box);
            boxes.push_back(&box);
        }
        f.Step(120);
        std::vector<float> poses;
        for (SceneObject *b : boxes) {
            const glm::vec3 p = b->GetTransform().Position();
            const glm::quat q = b->GetTransform().Rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return std::make_pair(f.world->StateHash(), poses);
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(first.first, second.first);
    // The sizes must match before memcmp, which reads as many bytes from the second list as the
    // first one holds.
    ASSERT_EQ(first.second.size(), second.second.size());
    // Compares bytes, not values: even 0 and -0 would count as different.
    EXPECT_EQ(std::memcmp(first.second.data(), second.second.data(), first.second.size() * sizeof(float)), 0);
}

TEST(Validation, BadBodyAndShapeFieldsNameTheField) {
    PhysicsFixture f;
    SceneObject &o = f.Object("Thing", {0, 0, 0});
    // The object is inactive and no step follows, so the broken values below are seen by Validate
    // alone.
    o.SetActive(false);
    auto &body = o.AddComponent<RigidBody>();
    auto &box = o.AddComponent<BoxCollider>();
    auto &sphere = o.AddComponent<SphereCollider>();
    auto &mesh = o.AddComponent<MeshCollider>();
    EXPECT_TRUE(body.Validate());
    EXPECT_TRUE(box.Validate());
    EXPECT_TRUE(sphere.Validate());

    struct Case {
        std::function<void()> spoil;
        const Component *component;
        const char *field;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each entry spoils one field and names the component whose Validate must complain. The last
    // one spoils the transform, and it is the collider that has to report it.
    const Case cases[] = {
        {[&] { body.SetMass(0); }, &body, "mass"},
        {[&] { body.SetMass(-2); }, &body, "mass"},
        {[&] {
             box.SetSize({1, 0, 1});
         },
         &box, "size"},
        {[&] {
             box.SetSize({1, nan, 1});
         },
         &box, "size"},
        {[&] { sphere.SetRadius(-1); }, &sphere, "radius"},
        {[&] { mesh.SetTriangles({}, {}); }, &mesh, "vertices"},
        {[&] {
             // Two vertices allow indices 0 and 1, so the 2 at position 2 is the first one out of
             // range.
             mesh.SetTriangles({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
         },
         &mesh, "indices[2]"},
        {[&] {
             o.GetTransform().SetLocalPosition({nan, 0, 0});
         },
         &box, "transform.position"},
    };
    for (const Case &c : cases) {
        // Undo what the previous case did, so that only one field is wrong at a time. The mesh
        // needs no reset, since each of its cases sets its triangles anew.
        o.GetTransform().SetLocalPosition({0, 0, 0});
        box.SetSize({1, 1, 1});
        body.SetMass(1);
        sphere.SetRadius(0.5f);
        c.spoil();
        const Status s = c.component->Validate();
        EXPECT_FALSE(s.Ok()) << c.field;
        // Searching backwards from position 0 can match only at the start, so the message has to
        // begin with the field's name.
        EXPECT_EQ(s.Error().rfind(c.field, 0), 0u) << s.Error();
    }
    o.GetTransform().SetLocalPosition({0, 0, 0});
    // The same zero mass was refused above while the body was dynamic.
    body.SetMass(0);
    body.SetIsKinematic(true);
    EXPECT_TRUE(body.Validate()) << "a kinematic body needs no mass";
}

}  // namespace
}  // namespace bw
