/*
 * Checks the curve mathematics first and then the scene component built on it. The SplineCurve
 * tests sample by a parameter from 0 to 1, either spread evenly over the segments or by distance
 * travelled, and compare the results with points known in advance. The Spline tests add world
 * placement, points taken from child objects, validation messages and the type's registration for
 * use as a reference field.
 */
#include "platform/paths/PathsModule.h"
#include "platform/paths/Spline.h"
#include "platform/paths/SplineCurve.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Unevenly spaced on purpose: the last leg is much longer in x than the others. Four points make
// three segments when open and four when closed.
const std::vector<glm::vec3> cZigZag = {{0, 0, 0}, {2, 0, 4}, {4, 0, 0}, {10, 0, 1}};

TEST(SplineCurve, PassesThroughEveryControlPointWithEndsAtZeroAndOne) {
    // The curve's shape between the points may vary with alpha, but it must meet the points for
    // each of these values.
    for (float alpha : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(alpha);
        SplineCurve curve(cZigZag, false, alpha);
        ASSERT_EQ(curve.SegmentCount(), 3);
        // With three segments, control point i sits at i / 3.
        for (int i = 0; i <= 3; ++i) ExpectNear(curve.Position(static_cast<float>(i) / 3), cZigZag[size_t(i)]);
        // Parameters outside 0 to 1 are held at the ends, not extrapolated.
        ExpectNear(curve.Position(-1), cZigZag.front());
        ExpectNear(curve.Position(2), cZigZag.back());
        // The ends must agree in arc-length mode too, where the parameter is first turned into a
        // distance.
        ExpectNear(curve.Position(0, true), cZigZag.front());
        ExpectNear(curve.Position(1, true), cZigZag.back());
    }
}

TEST(SplineCurve, AClosedCurveReturnsToItsFirstPoint) {
    SplineCurve curve(cZigZag, true);
    EXPECT_EQ(curve.SegmentCount(), 4);
    ExpectNear(curve.Position(1), cZigZag.front());
    // The closing segment makes four, so the last control point moves from 1 to 3 / 4 and the
    // final quarter leads back to the first.
    ExpectNear(curve.Position(0.75f), cZigZag.back());
}

TEST(SplineCurve, ArcLengthParameterCoversEqualDistancesForEqualSteps) {
    // A short leg then a long one: evenly per segment, t = 0.5 sits on the middle point; by arc length it is
    // half the way along.
    SplineCurve curve({{0, 0, 0}, {1, 0, 0}, {10, 0, 0}});
    ExpectNear(curve.Position(0.5f), {1, 0, 0});
    EXPECT_NEAR(curve.Length(), 10, 1e-2f);
    // Half of the length of 10 is 5, far past the middle point at x = 1. The tolerance is wider
    // than for control points because the position depends on a measured length.
    EXPECT_NEAR(curve.Position(0.5f, true).x, 5, 0.05f);
    EXPECT_NEAR(curve.Position(0.25f, true).x, 2.5f, 0.05f);
}

TEST(SplineCurve, TangentFollowsTheDirectionOfTravel) {
    SplineCurve curve({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    // The expected vector has length 1 although the curve spans 10 units, so the tangent is a
    // direction and not a speed.
    ExpectNear(curve.Tangent(0), {0, 0, 1}, 1e-3f);
    ExpectNear(curve.Tangent(0.5f), {0, 0, 1}, 1e-3f);
    ExpectNear(curve.Tangent(1), {0, 0, 1}, 1e-3f);
}

TEST(Spline, SamplesInWorldSpaceFromItsPointsOrItsChildren) {
    RegisterPathsModule();
    test::SceneTestContext ctx;
    SceneObject& track = ctx.Create("Track");
    track.GetTransform().SetPosition({100, 0, 0});
    Spline& byPoints = track.AddComponent<Spline>();
    byPoints.Points = {{0, 0, 0}, {0, 0, 10}};
    // The points are local to the object: its position (100, 0, 0) is added to each sample.
    ExpectNear(byPoints.GetPosition(0), {100, 0, 0});
    ExpectNear(byPoints.GetPosition(1), {100, 0, 10});
    ExpectNear(byPoints.GetRotation(0.5f) * glm::vec3(0, 0, 1), {0, 0, 1}, 1e-3f);

    SceneObject& rail = ctx.Create("Rail");
    // The rail stays at the origin, so these world positions, x = 0, 4 and 8, are the local ones
    // too. The order of creation gives the order along the curve.
    for (int i = 0; i < 3; ++i) ctx.Create("P" + std::to_string(i), &rail).GetTransform().SetPosition({i * 4.0f, 0, 0});
    Spline& byChildren = rail.AddComponent<Spline>();
    byChildren.FromChildren = true;
    ExpectNear(byChildren.GetPosition(1), {8, 0, 0});
    // The rotation turns local +z to the direction of travel, which is +x on this rail.
    ExpectNear(byChildren.GetRotation(0.25f) * glm::vec3(0, 0, 1), {1, 0, 0}, 1e-3f);
    ctx.Find("P2").GetTransform().SetPosition({8, 0, 6});  // moving a point reshapes the curve
    // Nothing told the spline about the move; the next sample has to pick it up.
    ExpectNear(byChildren.GetPosition(1), {8, 0, 6});
}

TEST(Spline, ValidationNamesTheFieldThatIsWrong) {
    Spline spline;
    spline.Points = {{0, 0, 0}};
    Status s = spline.Validate();
    ASSERT_FALSE(s.Ok());
    EXPECT_NE(s.Error().find("Points: a spline needs at least two points, got 1"), std::string::npos) << s.Error();
    spline.Points.push_back({1, 0, 0});
    // Two points are the smallest valid spline, and this shows the object is sound before the next
    // field is spoiled.
    EXPECT_TRUE(spline.Validate().Ok());
    spline.Alpha = 2;
    EXPECT_NE(spline.Validate().Error().find("Alpha"), std::string::npos);
    // Put back so that the infinite coordinate is the only fault left and the message has to be
    // about it.
    spline.Alpha = 0.5f;
    spline.Points[1].x = std::numeric_limits<float>::infinity();
    EXPECT_NE(spline.Validate().Error().find("Points[1]"), std::string::npos);
}

TEST(Spline, FromChildrenWithTooFewChildrenIsReportedWithTheObjectName) {
    test::SceneTestContext ctx;
    SceneObject& rail = ctx.Create("LonelyRail");
    auto spline = std::make_unique<Spline>();
    spline->FromChildren = true;  // set before it attaches, as a loaded scene would have it
    // The check runs on attaching, without a frame being stepped. The rail has no children at all
    // here.
    rail.Attach(std::move(spline));
    EXPECT_TRUE(ctx.Logs().Contains(LogLevel::Error, "\"LonelyRail\": FromChildren needs at least two child objects"));
}

TEST(Spline, IsAFieldTypeOtherComponentsCanHold) {
    RegisterPathsModule();
    const TypeDesc& type = TypeOf<Ref<Spline>>();
    EXPECT_EQ(type.kind, FieldKind::ComponentRef);
    Spline spline;
    // The descriptor decides from a plain component pointer whether it fits the reference.
    EXPECT_TRUE(type.acceptsComponent(&spline));
    EXPECT_NE(ComponentRegistry::Instance().Find("Spline"), nullptr);
}

}  // namespace
}  // namespace bw
