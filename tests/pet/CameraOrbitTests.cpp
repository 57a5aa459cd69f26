/*
 * Exercises two drag-orbit cameras that keep a rig at a distance from a target and turn it by yaw
 * and pitch. Input sets a velocity, the velocity is applied to the angles and then decays, and the
 * clamped angles and distance give the rig's position. The two differ in sign and scale: one
 * subtracts the vertical velocity from the pitch and the other adds it, and a scroll notch is
 * worth a different distance. The scene template puts either one behind a target at the origin,
 * with physics as an option for tests that need colliders.
 */
#include "CameraTestContext.h"

#include "pet/DragMouseOrbit.h"
#include "pet/DragMouseOrbitX.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bw {
namespace {

constexpr float cFrame = 1.0f / 60.0f;

struct ClampCase {
    float angle, min, max, expected;
};

TEST(CameraClampAngle, WrapsOneTurnBeyondAFullCircleThenClampsToTheLimits) {
    // Wrapping happens once and only beyond 360 either way. So 370 becomes 10, 800 becomes 440 and
    // is cut to 360, and 350 is not read as -10 but cut to the upper limit of 80.
    const ClampCase cases[] = {
        {10, -20, 80, 10},       {-30, -20, 80, -20}, {95, -20, 80, 80},     {-400, -360, 360, -40},
        {400, -360, 360, 40},    {370, -20, 80, 10},  {-370, -20, 80, -10},  {360, -360, 360, 360},
        {-360, -360, 360, -360}, {350, -20, 80, 80},  {800, -360, 360, 360}, {-20, -20, 80, -20},
    };
    for (const ClampCase& c : cases) {
        EXPECT_FLOAT_EQ(DragMouseOrbit::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
        EXPECT_FLOAT_EQ(DragMouseOrbitX::ClampAngle(c.angle, c.min, c.max), c.expected);
    }
}

// The target at the origin and the orbit camera on its rig, looking level along +Z from behind it.
template <class Orbit> struct OrbitScene {
    test::CameraTestContext ctx;
    SceneObject& pet = ctx.Create("CharController");
    SceneObject& rig = ctx.Create("Multipurpose Camera Rig");
    Orbit& orbit = rig.template AddComponent<Orbit>();

    explicit OrbitScene(bool withPhysics = false) {
        if (withPhysics) ctx.GetEngine().AddSubsystem<PhysicsWorld>();
        orbit.target = pet;
        rig.GetTransform().SetPosition({0, 0, -5});
        ctx.Step();
    }
    glm::vec3 RigPosition() const { return rig.GetTransform().Position(); }
};

struct LimitCase {
    float velocityY;
    float scrollNotches;
    float expectedPitch;
    float expectedDistance;
};

TEST(CameraOrbitLimits, PitchAndDistanceStayWithinTheirLimits) {
    // velocityY lowers the pitch (DragMouseOrbit); a notch up zooms in by half a unit.
    const LimitCase cases[] = {
        {0, 0, 0, 5}, {10, 0, -10, 5},   {50, 0, -20, 5}, {-100, 0, 80, 5},
        {0, 2, 0, 4}, {0, 100, 0, 0.5f}, {0, -4, 0, 7},   {0, -100, 0, 15},
    };
    for (const LimitCase& c : cases) {
        OrbitScene<DragMouseOrbit> s;
        s.orbit.velocityY = c.velocityY;
        s.ctx.In().QueueScroll(c.scrollNotches);
        s.ctx.Step();
        EXPECT_NEAR(s.orbit.rotationXAxis, c.expectedPitch, 1e-4f) << "velocityY " << c.velocityY;
        EXPECT_NEAR(s.orbit.distance, c.expectedDistance, 1e-4f) << "scroll " << c.scrollNotches;
    }
}

TEST(CameraOrbitLimits, TheXOrbitZoomsByItsZoomSpeedWithinTheSameLimits) {
    // One notch is worth 5 units here, so half a notch gives 2.5, and three notches down would
    // give 20 but stop at 15. The pitch rises with velocityY, the reverse of the other orbit.
    const LimitCase cases[] = {{0, 0.5f, 0, 2.5f}, {0, 2, 0, 0.5f},  {0, -1, 0, 10},
                               {0, -3, 0, 15},     {-50, 0, -20, 5}, {200, 0, 80, 5}};
    for (const LimitCase& c : cases) {
        OrbitScene<DragMouseOrbitX> s;
        s.orbit.velocityY = c.velocityY;
        s.ctx.In().QueueScroll(c.scrollNotches);
        s.ctx.Step();
        EXPECT_NEAR(s.orbit.rotationXAxis, c.expectedPitch, 1e-4f) << "velocityY " << c.velocityY;
        EXPECT_NEAR(s.orbit.distance, c.expectedDistance, 1e-4f) << "scroll " << c.scrollNotches;
    }
}

TEST(CameraOrbit, AOneFingerDragSpinsAroundTheTargetAndSlowsDownAfterwards) {
    OrbitScene<DragMouseOrbit> s;
    s.ctx.DragFinger(1, {600, 300}, {10, -5});  // right and upwards
    // velocityX = 120 x 10 x 5 x 0.02, velocityY = 120 x 5 x 0.02; applied once, then decayed.
    EXPECT_NEAR(s.orbit.rotationYAxis, 120.0f, 1e-3f);
    EXPECT_NEAR(s.orbit.rotationXAxis, -12.0f, 1e-3f);
    const float decay = 1.0f - cFrame * 2.0f;
    EXPECT_NEAR(s.orbit.velocityX, 120.0f * decay, 1e-3f);

    const glm::quat rotation = Transform::EulerToQuat({-12.0f, 120.0f, 0.0f});
    const glm::vec3 expected = rotation * glm::vec3(0, 0, -5);
    EXPECT_NEAR(glm::distance(s.RigPosition(), expected), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(s.RigPosition()), 5.0f, 1e-4f);
    EXPECT_GT(glm::dot(s.rig.GetTransform().Forward(), -s.RigPosition()), 4.99f) << "looks at the target";

    // Released: the spin goes on, ever slower.
    s.ctx.In().QueueTouch(1, 610, 295, TouchPhase::Ended);
    // The finger ends where it already was, so from here only the leftover velocity turns the rig:
    // about 116 degrees in the next frame, and well under one degree a frame after three more
    // seconds of decay.
    const float yawBefore = s.orbit.rotationYAxis;
    s.ctx.Step();
    const float firstStep = s.orbit.rotationYAxis - yawBefore;
    s.ctx.Simulate(3.0f);
    const float lateYaw = s.orbit.rotationYAxis;
    s.ctx.Step();
    EXPECT_GT(firstStep, 100.0f);
    EXPECT_LT(s.orbit.rotationYAxis - lateYaw, firstStep * 0.01f);
}

TEST(CameraOrbit, TwoFingersZoomInsteadOfTurning) {
    OrbitScene<DragMouseOrbit> s;
    s.ctx.In().QueueTouch(1, 500, 300, TouchPhase::Began);
    s.ctx.In().QueueTouch(2, 700, 300, TouchPhase::Began);
    s.ctx.Step();
    // Spread by 144 pixels on a 720-pixel-high screen: a fifth of the zoom axis, one unit nearer.
    s.ctx.In().QueueTouch(1, 428, 300, TouchPhase::Moved);
    s.ctx.In().QueueTouch(2, 772, 300, TouchPhase::Moved);
    s.ctx.Step();
    EXPECT_NEAR(s.orbit.distance, 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(s.orbit.rotationYAxis, 0.0f);
}

TEST(CameraOrbit, EnablingReadsASlightlyRaisedViewAsANegativePitch) {
    OrbitScene<DragMouseOrbit> s;
    s.orbit.SetEnabled(false);
    // Minus ten degrees is the same pitch as 350, and the clamp would cut 350 to 80. Enabling must
    // therefore store -10, and the extra step shows that the view does not jump afterwards.
    s.rig.GetTransform().SetEulerAngles({-10, 30, 0});
    s.orbit.SetEnabled(true);
    EXPECT_NEAR(s.orbit.rotationXAxis, -10.0f, 1e-3f);
    EXPECT_NEAR(s.orbit.rotationYAxis, 30.0f, 1e-3f);
    s.ctx.Step();
    EXPECT_NEAR(s.orbit.rotationXAxis, -10.0f, 1e-3f);
}

TEST(CameraOrbit, WithoutATargetNothingMoves) {
    OrbitScene<DragMouseOrbit> s;
    s.orbit.target = nullptr;
    s.rig.GetTransform().SetPosition({1, 2, 3});
    s.ctx.DragFinger(1, {600, 300}, {40, 0});
    EXPECT_EQ(s.RigPosition(), glm::vec3(1, 2, 3));
}

TEST(CameraOrbit, ARigidBodyOnTheRigHasItsRotationFrozen) {
    test::CameraTestContext ctx;
    ctx.GetEngine().AddSubsystem<PhysicsWorld>();
    SceneObject& rig = ctx.Create("Rig");
    auto& body = rig.AddComponent<RigidBody>();
    rig.AddComponent<DragMouseOrbit>();
    ctx.Step();
    EXPECT_TRUE(HasConstraint(body.Constraints(), RigidbodyConstraints::FreezeRotationX));
    EXPECT_TRUE(HasConstraint(body.Constraints(), RigidbodyConstraints::FreezeRotationY));
    EXPECT_TRUE(HasConstraint(body.Constraints(), RigidbodyConstraints::FreezeRotationZ));
}

// A wall across the line of sight at z = -3 (front face at -2.9), and a round collider on the pet itself.
struct WalledOrbit : OrbitScene<DragMouseOrbit> {
    WalledOrbit() : OrbitScene<DragMouseOrbit>(true) {
        SceneObject& wall = ctx.Create("Wall");
        wall.GetTransform().SetPosition({0, 0, -3});
        wall.AddComponent<BoxCollider>().SetSize({10, 10, 0.2f});
        // This collider surrounds the point where the cast starts; the expected hit at 2.9 holds
        // only if it is passed over.
        pet.AddComponent<SphereCollider>().SetRadius(0.5f);
    }
};

TEST(CameraOrbit, AWallPullsTheCameraInFrontOfItAndTheShorterDistanceStaysUntilZoomedOut) {
    WalledOrbit s;
    s.ctx.Step();
    // The cast runs from the target towards the rig and meets the wall after 2.9 units. That
    // length is subtracted from the distance, which leaves 2.1 and puts the rig on the near side
    // of the wall.
    EXPECT_NEAR(s.orbit.distance, 5.0f - 2.9f, 1e-3f);
    EXPECT_NEAR(s.RigPosition().z, -2.1f, 1e-3f);

    // At 2.1 the cast ends short of the wall, so it hits nothing and the distance is neither cut
    // further nor restored to 5.
    s.ctx.Step(10);
    EXPECT_NEAR(s.orbit.distance, 2.1f, 1e-3f) << "the nearer view persists";

    // Zooming out past the wall: the next frame's cast finds it again and pulls in by the hit distance.
    s.ctx.In().QueueScroll(-4);
    // The zoom adds 2 units to 2.1. In this frame the cast still ends at the old rig position in
    // front of the wall, so the full 4.1 stands until the next one.
    s.ctx.Step();
    EXPECT_NEAR(s.orbit.distance, 4.1f, 1e-3f);
    s.ctx.Step();
    EXPECT_NEAR(s.orbit.distance, 4.1f - 2.9f, 1e-3f);
}

TEST(CameraOrbit, TriggersAndTheTargetsOwnCollidersDoNotCountAsWalls) {
    OrbitScene<DragMouseOrbit> s(true);
    SceneObject& zone = s.ctx.Create("ScratchZone");
    zone.GetTransform().SetPosition({0, 0, -3});
    auto& trigger = zone.AddComponent<BoxCollider>();
    trigger.SetSize({10, 10, 0.2f});
    trigger.SetIsTrigger(true);
    SceneObject& body = s.ctx.Create("PetBody", &s.pet);
    // This child box spans z from -1.5 to -0.5, right across the line of sight, and is left out
    // because its object hangs below the target.
    body.GetTransform().SetLocalPosition({0, 0, -1});
    body.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    s.ctx.Step(3);
    EXPECT_NEAR(s.orbit.distance, 5.0f, 1e-4f);
}

TEST(CameraOrbitX, DraggingItsColliderWithTheMouseTurnsTheOtherWayRound) {
    OrbitScene<DragMouseOrbitX> s;
    Ref<SceneObject> rig(s.rig);
    // Answers with the rig for every screen point, so a press anywhere counts as one on its
    // collider.
    s.ctx.In().SetPicker([rig](glm::vec2) { return rig.Get(); });
    s.ctx.In().QueuePointer(500, 300, true);
    s.ctx.Step();
    EXPECT_EQ(s.orbit.m_lastMousePosition, glm::vec2(500, 300));
    s.ctx.In().QueuePointer(520, 290, true);  // right and upwards
    s.ctx.Step();
    // d = last - current = (-20, -10) upwards: velocityX = -20 x 120 x 5 x 0.02, velocityY = -10 x 120 x 0.02.
    EXPECT_NEAR(s.orbit.rotationYAxis, 240.0f, 1e-3f);
    EXPECT_NEAR(s.orbit.rotationXAxis, -20.0f, 1e-3f) << "-24 clamped to the lower limit";
    EXPECT_EQ(s.orbit.m_lastMousePosition, glm::vec2(520, 290));
}

TEST(CameraOrbitX, TheFirstFingerTurnsItWithTheLargerTouchFactor) {
    OrbitScene<DragMouseOrbitX> s;
    s.ctx.DragFinger(4, {600, 300}, {1, 0});
    // velocityX = -(120 x 1 x 5 x 0.1); yaw -= velocityX.
    EXPECT_NEAR(s.orbit.rotationYAxis, 60.0f, 1e-3f);
    EXPECT_EQ(s.orbit.m_lastMousePosition, glm::vec2(600, 300)) << "taken when the finger began";
}

TEST(CameraOrbitX, FingersOnItsColliderCountOnce) {
    OrbitScene<DragMouseOrbitX> s;
    Ref<SceneObject> rig(s.rig);
    s.ctx.In().SetPicker([rig](glm::vec2) { return rig.Get(); });
    s.ctx.DragFinger(4, {600, 300}, {1, 0});
    // The same drag gives 60 without a picker in the test above; 120 would mean the finger was
    // handled twice.
    EXPECT_NEAR(s.orbit.rotationYAxis, 60.0f, 1e-3f);
}

}  // namespace
}  // namespace bw
