/*
 * Drives a small physics world step by step and checks which contact and trigger callbacks each
 * object receives, in what order and with what data. A log shared through the fixture keeps each
 * callback as kind, hearer and other object, so tests can compare counts or the whole sequence.
 * The table-driven test takes a touching pair from its first step through several ways of ending.
 * The remaining tests look at the contact's fields, compound bodies, the layer matrix and changes
 * made inside a callback.
 */
#include "PhysicsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace bw {
namespace {

using test::PhysicsFixture;

enum class Ending { Separate, DisableCollider, DeactivateObject, Destroy };

struct ContactCase {
    const char *name;
    bool floorIsTrigger;
    Ending ending;
    // Whether the ball's own components still hear the Exit (they do not once the ball is going away).
    bool ballHearsExit;
};

class ContactTable : public ::testing::TestWithParam<ContactCase> {};

// A ball on a floor: resting on a solid one under gravity, or floating inside a trigger one.
TEST_P(ContactTable, EnterThenStayEveryStepThenOneExitOnBothSides) {
    const ContactCase &c = GetParam();
    PhysicsFixture f;
    SceneObject &floor = f.Object("Floor", {0, 0, 0});
    f.Box(floor, {10, 1, 10}, c.floorIsTrigger);
    f.Record(floor);
    // The floor's top is at y = 0.5. On the solid floor the ball's underside starts at 0.99 - 0.5
    // = 0.49, already 1 cm deep, so the Enter falls in the first step and the Stay count below is
    // exact. In the trigger case there is no gravity, so the ball stays at 0.5.
    SceneObject &ball = f.Object("Ball", {0, c.floorIsTrigger ? 0.5f : 0.99f, 0});
    f.Sphere(ball, 0.5f);
    f.Body(ball, !c.floorIsTrigger);
    f.Record(ball);

    f.Step(5);
    const std::string enter = c.floorIsTrigger ? "TriggerEnter" : "ContactEnter";
    const std::string stay = c.floorIsTrigger ? "TriggerStay" : "ContactStay";
    const std::string exit = c.floorIsTrigger ? "TriggerExit" : "ContactExit";
    EXPECT_EQ(f.events.Count(enter), 2u);
    EXPECT_TRUE(f.events.Contains(enter, "Floor", "Ball"));
    EXPECT_TRUE(f.events.Contains(enter, "Ball", "Floor"));
    // Five steps: one Enter, then a Stay on every later step, for each side.
    EXPECT_EQ(f.events.Count(stay), 8u);
    // The pair counts once, even though two sides hear about it.
    EXPECT_EQ(f.world->TouchingPairCount(), 1u);

    f.events.Clear();
    switch (c.ending) {
        // Gravity cannot bring the ball back from y = 20 within the three steps below, so the pair
        // does not meet again.
        case Ending::Separate: ball.GetTransform().SetPosition({0, 20, 0}); break;
        case Ending::DisableCollider: ball.GetComponent<SphereCollider>()->SetEnabled(false); break;
        case Ending::DeactivateObject: ball.SetActive(false); break;
        case Ending::Destroy: f.context.GetScene().Destroy(ball); break;
    }
    f.Step(3);
    EXPECT_TRUE(f.events.Contains(exit, "Floor", "Ball"));
    EXPECT_EQ(f.events.Contains(exit, "Ball", "Floor"), c.ballHearsExit);
    // When the ball is deactivated or destroyed, the floor's Exit is the only one left.
    EXPECT_EQ(f.events.Count(exit), c.ballHearsExit ? 2u : 1u);
    // Nothing after the Exit; a destroyed ball goes at the end of the frame, so the floor may hear one more Stay.
    const auto sequence = f.events.Sequence();
    const auto exitAt = std::find(sequence.begin(), sequence.end(), exit + " Floor Ball");
    // With position 0, rfind matches only at the start of the string, so this counts the Stay
    // events of either side from the floor's Exit onwards.
    EXPECT_EQ(std::count_if(exitAt, sequence.end(), [&](const std::string &e) { return e.rfind(stay, 0) == 0; }), 0);
    EXPECT_FALSE(f.events.Contains(stay, "Ball"));
    EXPECT_EQ(f.world->TouchingPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContactTable,
                         ::testing::Values(ContactCase{"SolidSeparate", false, Ending::Separate, true},
                                           ContactCase{"SolidDisable", false, Ending::DisableCollider, true},
                                           ContactCase{"SolidDestroy", false, Ending::Destroy, false},
                                           ContactCase{"TriggerSeparate", true, Ending::Separate, true},
                                           ContactCase{"TriggerDisable", true, Ending::DisableCollider, true},
                                           ContactCase{"TriggerDeactivate", true, Ending::DeactivateObject, false},
                                           ContactCase{"TriggerDestroy", true, Ending::Destroy, false}),
                         [](const ::testing::TestParamInfo<ContactCase> &p) { return std::string(p.param.name); });

// Keeps the last contact it was given, pointers included (they are only read inside the test's frame).
struct ContactKeeper : Component {
    Contact last;
    int heard = 0;
    void OnContactStay(const Contact &c) override {
        last = c;
        ++heard;
    }
};

TEST(Contacts, EachSideGetsTheOtherSidesColliderObjectBodyAndTheFirstPoint) {
    PhysicsFixture f;
    SceneObject &floor = f.Object("Floor", {0, 0, 0});
    f.Box(floor, {10, 1, 10});
    auto &onFloor = floor.AddComponent<ContactKeeper>();
    SceneObject &ball = f.Object("Ball", {0, 1, 0});
    f.Sphere(ball, 0.5f);
    RigidBody &body = f.Body(ball);
    auto &onBall = ball.AddComponent<ContactKeeper>();
    f.Step(10);
    // Without a Stay the kept contacts are still default ones, so the test stops here rather than
    // compare them.
    ASSERT_GT(onBall.heard, 0);
    ASSERT_GT(onFloor.heard, 0);
    EXPECT_EQ(onBall.last.thisCollider, ball.GetComponent<Collider>());
    EXPECT_EQ(onBall.last.other, floor.GetComponent<Collider>());
    EXPECT_EQ(onBall.last.otherObject, &floor);
    EXPECT_EQ(onBall.last.otherRigidBody, nullptr);
    EXPECT_EQ(onFloor.last.otherRigidBody, &body);
    // The box's top at 0.5 meets a ball of radius 0.5 whose centre is at 1. The normal points from
    // the other collider towards the hearer: up for the ball, down for the floor.
    EXPECT_NEAR(onBall.last.point.y, 0.5f, 0.03f);
    EXPECT_NEAR(onBall.last.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(onFloor.last.normal.y, -1.0f, 1e-3f);
}

TEST(Contacts, ACompoundRootHearsWhatItsChildColliderTouches) {
    PhysicsFixture f;
    SceneObject &root = f.Object("Pet", {0, 0, 0});
    // The root has a body but no collider of its own; the Sensor's sphere belongs to this body
    // through the parent link.
    f.Body(root, false, true);
    f.Record(root);
    SceneObject &sensor = f.Object("Sensor", {0, 0, 2}, &root);
    f.Sphere(sensor, 0.5f, true);
    f.Record(sensor);
    SceneObject &bowl = f.Object("Bowl", {0, 0, 2.2f});
    f.Box(bowl, {1, 1, 1});
    f.Record(bowl);

    f.Step();
    // The collider's own object hears first, then the object holding its body, then the other
    // side. The bowl gets a single event, which names Sensor and not Pet.
    const std::vector<std::string> expected = {"TriggerEnter Sensor Bowl", "TriggerEnter Pet Bowl",
                                               "TriggerEnter Bowl Sensor"};
    EXPECT_EQ(f.events.Sequence(), expected);
    ASSERT_NE(sensor.GetComponent<Collider>()->AttachedRigidBody(), nullptr);
    EXPECT_EQ(sensor.GetComponent<Collider>()->AttachedRigidBody(), root.GetComponent<RigidBody>());
}

TEST(Contacts, LayersSetApartInTheMatrixNeverMeet) {
    PhysicsFixture f;
    // Set as (0, 9) and read back below as (9, 0), so the setting has to hold in both directions.
    // The zone keeps the layer it was created with, which must be 0 for this pair to matter.
    f.world->SetLayerCollision(0, 9, false);
    SceneObject &zone = f.Object("Zone", {0, 0, 0});
    f.Box(zone, {4, 4, 4}, true);
    f.Record(zone);
    SceneObject &ghost = f.Object("Ghost", {0, 0, 0});
    ghost.SetLayer(9);
    f.Sphere(ghost, 0.5f);
    f.Body(ghost, false);
    SceneObject &ball = f.Object("Ball", {1, 0, 0});
    f.Sphere(ball, 0.5f);
    f.Body(ball, false);
    f.Step(2);
    // The ball is the control: it shows that the zone does report overlaps, so the ghost's silence
    // comes from its layer.
    EXPECT_TRUE(f.events.Contains("TriggerEnter", "Zone", "Ball"));
    EXPECT_FALSE(f.events.Contains("TriggerEnter", "Zone", "Ghost"));
    EXPECT_FALSE(f.world->LayersCollide(9, 0));
    EXPECT_TRUE(f.world->LayersCollide(9, 9));
}

// Disables the collider it touches and adds a new body from inside the callback.
struct Grabber : Component {
    // Must be set before the first step, as the callbacks use it without a check.
    test::EventRecorder *events = nullptr;
    void OnTriggerEnter(Collider &other) override {
        // Recorded ahead of the tag check so that meeting the zone is logged too; only the coin
        // sets off the changes.
        events->Record("TriggerEnter", Name(), other.Name());
        if (!other.Object().CompareTag("Coin")) return;
        other.SetEnabled(false);
        SceneObject &spawned = GetScene().CreateObject("Spawned");
        spawned.AddComponent<SphereCollider>();
        spawned.AddComponent<RigidBody>().SetUseGravity(false);
    }
    void OnTriggerStay(Collider &other) override { events->Record("TriggerStay", Name(), other.Name()); }
    void OnTriggerExit(Collider &other) override { events->Record("TriggerExit", Name(), other.Name()); }
};

TEST(Contacts, ChangesMadeInsideACallbackWaitUntilTheDeliveryEnds) {
    PhysicsFixture f;
    SceneObject &zone = f.Object("Zone", {0, 0, 0});
    f.Box(zone, {4, 4, 4}, true);
    f.Record(zone);
    SceneObject &ball = f.Object("Ball", {0, 0, 0});
    f.Sphere(ball, 0.5f);
    f.Body(ball, false);
    auto &grabber = ball.AddComponent<Grabber>();
    grabber.events = &f.events;
    // The coin spans x = 0.3 to 0.9 and overlaps the ball, which reaches 0.5. It also lies in the
    // zone, but both are triggers without a body, and no event between them is expected.
    SceneObject &coin = f.Object("Coin", {0.6f, 0, 0});
    coin.SetTag("Coin");
    f.Sphere(coin, 0.3f, true);
    f.Record(coin);

    f.Step();
    // The ball meets the zone and the coin in one pass; disabling the coin there holds its Exit to the end.
    const std::vector<std::string> expected = {"TriggerEnter Zone Ball", "TriggerEnter Ball Zone",
                                               "TriggerEnter Ball Coin", "TriggerEnter Coin Ball",
                                               "TriggerExit Ball Coin",  "TriggerExit Coin Ball"};
    // The coin still hears its own Enter after the ball's callback has disabled it, and both Exits
    // follow all the Enters.
    EXPECT_EQ(f.events.Sequence(), expected);
    EXPECT_FALSE(coin.GetComponent<Collider>()->InWorld());
    f.events.Clear();
    f.Step();
    // The spawned body joined at the next step: it sits in the zone and at the ball.
    EXPECT_TRUE(f.events.Contains("TriggerEnter", "Zone", "Spawned"));
    EXPECT_TRUE(f.events.Contains("TriggerStay", "Zone", "Ball"));
    EXPECT_FALSE(f.events.Contains("TriggerStay", "Coin"));
}

}  // namespace
}  // namespace bw
