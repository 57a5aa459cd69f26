/*
 * Moves objects along waypoint paths in a stepped test scene and checks position, facing and the
 * number of arrivals. A step is a sixtieth of a second, so the default speed of 4 in MakeRide
 * gives 2 units for 30 steps, and the distances expected below follow from that. Arrivals are
 * counted in one fixture member shared by the rides of a test. The last test leaves the scene out
 * and checks validation alone.
 */
#include "platform/paths/PathsModule.h"
#include "platform/paths/WaypointPath.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

class WaypointPathTest : public ::testing::Test {
  protected:
    WaypointPathTest() { RegisterPathsModule(); }
    // The fields are set after the component is added but before the first step, so the ride
    // starts out with them. The callback adds to the fixture's counter, so two live rides would be
    // counted together.
    WaypointPath& MakeRide(std::vector<glm::vec3> points, PathMode mode, float speed = 4) {
        SceneObject& ride = ctx.Create("Ride");
        auto& path = ride.AddComponent<WaypointPath>();
        path.Points = std::move(points);
        path.Mode = mode;
        path.Speed = speed;
        path.SetArrivalCallback([this] { ++arrivals; });
        return path;
    }
    test::SceneTestContext ctx;
    int arrivals = 0;
};

TEST_F(WaypointPathTest, OnceMovesAtItsSpeedToTheEndFiresArrivalAndStops) {
    WaypointPath& path = MakeRide({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, PathMode::Once);
    Transform& t = path.GetTransform();
    ctx.Step(30);  // half a second at 4 units a second
    EXPECT_NEAR(t.Position().x, 2, 1e-3f);
    EXPECT_NEAR(t.Forward().x, 1, 1e-3f) << "faces the way it goes";
    // Ninety steps make 6 units: 4 along the first leg and 2 into the second, so the corner costs
    // no distance.
    ctx.Step(60);
    EXPECT_NEAR(t.Position().x, 4, 1e-3f);
    EXPECT_NEAR(t.Position().z, 2, 1e-3f);
    // The total is now 10 units on a path of 8. The surplus must neither carry the object past the
    // end nor fire a second arrival.
    ctx.Step(60);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(path.Finished());
    EXPECT_NEAR(t.Position().z, 4, 1e-4f);
}

TEST_F(WaypointPathTest, DisablingPausesAndEnablingCarriesOn) {
    WaypointPath& path = MakeRide({{0, 0, 0}, {10, 0, 0}}, PathMode::Once);
    ctx.Step(30);
    path.SetEnabled(false);
    ctx.Step(60);
    // Still at 2: the second spent disabled would have added 4 units. Enabling must not make up
    // for it either, so the last half second ends at 4.
    EXPECT_NEAR(path.GetTransform().Position().x, 2, 1e-3f);
    path.SetEnabled(true);
    ctx.Step(30);
    EXPECT_NEAR(path.GetTransform().Position().x, 4, 1e-3f);
}

TEST_F(WaypointPathTest, LoopAndPingPongKeepGoingAndArriveAtEachEnd) {
    WaypointPath& loop = MakeRide({{0, 0, 0}, {2, 0, 0}}, PathMode::Loop);
    ctx.Step(60 * 2);  // 8 units: 0→2 (arrive), 2→0, 0→2 (arrive), 2→0
    EXPECT_EQ(arrivals, 2);
    EXPECT_FALSE(loop.Finished());
    arrivals = 0;
    // Removed at once so that the loop cannot add to the count while the second ride runs.
    ctx.GetScene().DestroyImmediate(loop.Object());

    WaypointPath& pingPong = MakeRide({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}}, PathMode::PingPong);
    ctx.Step(60);  // 4 units: to the far end (arrive)
    EXPECT_EQ(arrivals, 1);
    // PingPong counts an arrival at the start as well, whereas Loop above counted only its last
    // point.
    ctx.Step(60);  // and back to the start (arrive)
    EXPECT_EQ(arrivals, 2);
    EXPECT_NEAR(glm::length(pingPong.GetTransform().Position()), 0, 1e-3f);
}

TEST_F(WaypointPathTest, FollowsWaypointObjectsWhereverTheyAre) {
    SceneObject& a = ctx.Create("A");
    SceneObject& b = ctx.Create("B");
    b.GetTransform().SetPosition({0, 0, 2});
    SceneObject& ride = ctx.Create("Ride");
    auto& path = ride.AddComponent<WaypointPath>();
    path.Waypoints = {Ref<SceneObject>(a), Ref<SceneObject>(b)};
    path.SetArrivalCallback([this] { ++arrivals; });
    // Moved after the path was given its waypoints. Had the path kept the old position, the ride
    // would end at (0, 0, 2) and never reach y = 3.
    b.GetTransform().SetPosition({0, 3, 0});
    ctx.Step(120);
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(ride.GetTransform().Position().y, 3, 1e-4f);
}

TEST_F(WaypointPathTest, ArrivalCallsTheBindingFromSceneData) {
    struct Listener : Component {
        int heard = 0;
        void Heard() { ++heard; }
        static void Describe(ClassInfo<Listener>& c) { c.Operation("Heard", &Listener::Heard); }
    };
    // The name given here is the one the binding must use to find the component on its object.
    ComponentRegistry::Instance().Register<Listener>("PathListener");
    SceneObject& listenerObject = ctx.Create("Listener");
    Listener& listener = listenerObject.AddComponent<Listener>();
    WaypointPath& path = MakeRide({{0, 0, 0}, {1, 0, 0}}, PathMode::Once);
    // Names the object, the component type and the operation, with an empty argument list.
    // MakeRide's own callback is set too, so both ways of hearing an arrival are in place.
    path.OnArrive = CallBinding{Ref<SceneObject>(listenerObject), "PathListener", "Heard", {}};
    // Half a second is 2 units on a path of 1, so the end is surely reached.
    ctx.Step(30);
    EXPECT_EQ(listener.heard, 1);
}

TEST(WaypointPathValidation, TooFewPointsOrABadSpeedNameTheField) {
    struct Case {
        const char* name;
        size_t waypoints;
        size_t points;
        float speed;
        const char* error;  // null: valid
    };
    // Waypoints, once there is one, win over Points: the case with one waypoint fails although its
    // five points would do. Speed zero is allowed, as the last case shows.
    const Case cases[] = {
        {"no points", 0, 0, 1, "Points: a path needs at least two points, got 0"},
        {"one point", 0, 1, 1, "Points: a path needs at least two points, got 1"},
        {"one waypoint", 1, 5, 1, "Waypoints: a path needs at least two points, got 1"},
        {"negative speed", 0, 2, -1, "Speed: must be zero or above"},
        {"two points", 0, 2, 1, nullptr},
        {"two waypoints", 2, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaypointPath path;
        // Resizing fills the lists with default entries, so the cases test the number of entries
        // and not what they hold.
        path.Waypoints.resize(c.waypoints);
        path.Points.resize(c.points);
        path.Speed = c.speed;
        const Status s = path.Validate();
        if (!c.error) {
            EXPECT_TRUE(s.Ok()) << s.Error();
        } else {
            EXPECT_NE(s.Error().find(c.error), std::string::npos) << s.Error();
        }
    }
}

}  // namespace
}  // namespace bw
