#include "PhysicsFixture.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace bw {
namespace {

using test::PhysicsFixture;

// Asks its body for a character move of `velocity` every physics step, as a walking controller does.
struct Walker : Component {
    glm::vec3 velocity{0.0f};
    CharacterMoveOptions options;
    void OnPhysicsStep() override {
        if (velocity == glm::vec3(0.0f)) return;
        GetComponent<RigidBody>()->MoveCharacter(velocity * GetEngine().GetTime().DeltaTime(), options);
    }
};

constexpr float cRadius = 0.3f;

// A floor whose top is y = 0 and an upright capsule pet of radius 0.3 standing on it at the origin.
struct Walk {
    explicit Walk(bool gravity = true) {
        SceneObject &floor = f.Object("Floor", {0, -0.5f, 0});
        f.Box(floor, {40, 1, 40});
        pet = &f.Object("Pet", {0, 0, 0});
        auto &capsule = pet->AddComponent<CapsuleCollider>();
        capsule.SetRadius(cRadius);
        capsule.SetHeight(1.0f);
        capsule.SetCenter({0, 0.5f, 0});
        body = &f.Body(*pet, gravity);
        body->SetConstraints(RigidbodyConstraints::FreezeRotation);
        walker = &pet->AddComponent<Walker>();
        f.Step(30);  // settled on the floor
    }
    SceneObject &Block(std::string name, const glm::vec3 &center, const glm::vec3 &size) {
        SceneObject &o = f.Object(std::move(name), center);
        f.Box(o, size);
        return o;
    }
    glm::vec3 Position() const { return pet->GetTransform().Position(); }

    PhysicsFixture f;
    SceneObject *pet = nullptr;
    RigidBody *body = nullptr;
    Walker *walker = nullptr;
};

TEST(CharacterMove, AWalkAtAnAngleIntoAWallSlidesAlongItAndNeverEntersIt) {
    Walk w;
    w.Block("Wall", {0, 1, 2.1f}, {20, 2, 0.2f});  // its face at z = 2
    w.walker->velocity = glm::normalize(glm::vec3(1, 0, 1)) * 2.0f;
    float deepest = 0;
    for (int i = 0; i < 120; ++i) {
        w.f.Step();
        deepest = std::max(deepest, w.Position().z);
    }
    // Two seconds at 2 m/s, half of it across: about 2.8 m to the side, with the first 2 m spent reaching the
    // wall at 1.4 m of sideways progress.
    EXPECT_LE(deepest, 2.0f - cRadius + 0.01f);
    EXPECT_NEAR(w.Position().z, 2.0f - cRadius, 0.02f);
    EXPECT_GT(w.Position().x, 2.4f);
    EXPECT_TRUE(w.body->LastMove().blocked);
    EXPECT_NEAR(w.Position().y, 0.0f, 0.05f);
}

struct StepCase {
    const char *what;
    float ledge;     // height of the ledge's top
    bool walksOnto;  // the pet ends on top of it
};

class CharacterStep : public testing::TestWithParam<StepCase> {};

TEST_P(CharacterStep, ALowLedgeIsSteppedOntoAndATallOneStopsTheWalk) {
    const StepCase &c = GetParam();
    Walk w;
    w.walker->options.stepHeight = 0.25f;
    w.walker->options.snapDistance = 0.2f;
    w.Block("Ledge", {0, c.ledge / 2, 3}, {6, c.ledge, 4});  // its near face at z = 1
    w.walker->velocity = {0, 0, 1.5f};
    bool stepped = false;
    for (int i = 0; i < 120; ++i) {
        w.f.Step();
        stepped = stepped || w.body->LastMove().stepped;
    }
    if (c.walksOnto) {
        EXPECT_TRUE(stepped);
        EXPECT_GT(w.Position().z, 2.0f);
        EXPECT_NEAR(w.Position().y, c.ledge, 0.05f);
    } else {
        EXPECT_FALSE(stepped);
        EXPECT_NEAR(w.Position().z, 1.0f - cRadius, 0.02f);
        EXPECT_NEAR(w.Position().y, 0.0f, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Ledges, CharacterStep,
                         testing::Values(StepCase{"sill", 0.08f, true}, StepCase{"step", 0.2f, true},
                                         StepCase{"bench", 0.4f, false}, StepCase{"wall", 1.5f, false}),
                         [](const auto &param) { return std::string(param.param.what); });

TEST(CharacterMove, GroundSnapKeepsAWalkOffALowLedgeOnTheGround) {
    // No gravity: only the snap can bring the pet down.
    for (const float snap : {0.0f, 0.2f}) {
        Walk w(false);
        w.Block("Platform", {0, 0.05f, 0}, {4, 0.1f, 4});  // 10 cm high, its edge at z = 2
        w.body->Teleport({0, 0.1f, 0});
        w.walker->options.snapDistance = snap;
        w.walker->velocity = {0, 0, 2};
        w.f.Step(90);
        EXPECT_GT(w.Position().z, 2.5f) << "snap " << snap;
        EXPECT_NEAR(w.Position().y, snap > 0 ? 0.0f : 0.1f, 0.01f) << "snap " << snap;
    }
}

TEST(CharacterMove, FastAndLongMovesNeverPassThroughAThinWall) {
    struct Case {
        float perStep;
        int steps;
    };
    for (const Case c : {Case{1.0f, 20}, Case{10.0f, 1}, Case{0.4f, 40}}) {
        Walk w;
        w.Block("Pane", {0, 1, 3}, {10, 2, 0.04f});  // its near face at z = 2.98
        for (int i = 0; i < c.steps; ++i) {
            w.body->MoveCharacter({0, 0, c.perStep});
            w.f.Step();
            ASSERT_LE(w.Position().z, 2.98f - cRadius + 0.01f) << c.perStep << " m a step, step " << i;
        }
        EXPECT_NEAR(w.Position().z, 2.98f - cRadius, 0.02f) << c.perStep << " m a step";
    }
}

TEST(CharacterMove, ATeleportAndAPlainTransformWriteAreNotSwept) {
    Walk w;
    w.Block("Pane", {0, 1, 1}, {10, 2, 0.04f});
    w.body->Teleport({0, 0, 3});
    EXPECT_EQ(w.body->Position(), glm::vec3(0, 0, 3));  // at once, for queries before the next step
    w.f.Step();
    EXPECT_NEAR(w.Position().z, 3.0f, 1e-4f);

    // A short jump set on the transform is placed as given, through the pane.
    w.pet->GetTransform().SetPosition({0, 0, 0.5f});
    w.f.Step();
    EXPECT_NEAR(w.Position().z, 0.5f, 1e-4f);

    // A character move asked for before a teleport is dropped.
    w.body->MoveCharacter({0, 0, 1});
    w.body->Teleport({2, 0, 0});
    w.f.Step();
    EXPECT_NEAR(w.Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(w.Position().z, 0.0f, 1e-4f);
}

TEST(CharacterMove, AKinematicTeleportedOntoABallDoesNotFlingIt) {
    PhysicsFixture f;
    SceneObject &floor = f.Object("Floor", {0, -0.5f, 0});
    f.Box(floor, {40, 1, 40});
    SceneObject &ball = f.Object("Ball", {0, 0.3f, 0});
    f.Sphere(ball, 0.3f);
    RigidBody &ballBody = f.Body(ball);
    SceneObject &crate = f.Object("Crate", {5, 0.5f, 0});
    f.Box(crate, {1, 1, 1});
    RigidBody &crateBody = f.Body(crate, false, true);
    f.Step(30);
    crateBody.Teleport({0.6f, 0.5f, 0});
    f.Step(5);
    EXPECT_LT(glm::length(ballBody.Velocity()), 5.0f);
}

TEST(CharacterMove, AKinematicBodyWalkedIntoAWallStopsThereToo) {
    PhysicsFixture f;
    SceneObject &wall = f.Object("Wall", {0, 1, 3});
    f.Box(wall, {10, 2, 0.2f});
    SceneObject &cart = f.Object("Cart", {0, 0.5f, 0});
    f.Box(cart, {1, 1, 1});
    RigidBody &body = f.Body(cart, false, true);
    f.Step();
    for (int i = 0; i < 10; ++i) {
        body.MoveCharacter({0, 0, 1});
        f.Step();
    }
    EXPECT_NEAR(cart.GetTransform().Position().z, 2.9f - 0.5f, 0.02f);
}

TEST(CharacterMove, WhatRidesBelowTheBodyNeitherStopsItNorPushesIt) {
    // A car driven by the joystick with the pet seated in it: the pet's kinematic body sits inside the car's box.
    PhysicsFixture f;
    SceneObject &floor = f.Object("Floor", {0, -0.5f, 0});
    f.Box(floor, {40, 1, 40});
    SceneObject &car = f.Object("Car", {0, 0, 0});
    auto &carBox = f.Box(car, {1.2f, 0.8f, 2.0f});
    carBox.SetCenter({0, 0.45f, 0});
    RigidBody &carBody = f.Body(car);
    carBody.SetConstraints(RigidbodyConstraints::FreezeRotation);
    SceneObject &pet = f.Object("Pet", {0, 0.5f, 0.2f}, &car);
    auto &capsule = pet.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.0f);
    capsule.SetCenter({0, 0.5f, 0});
    f.Body(pet, false, true);
    f.Step(60);
    const float resting = car.GetTransform().Position().y;
    EXPECT_NEAR(resting, 0.0f, 0.1f);
    for (int i = 0; i < 120; ++i) {
        carBody.MoveCharacter({0, 0, 0.05f}, {0.1f, 0.2f});
        f.Step();
    }
    EXPECT_NEAR(car.GetTransform().Position().y, resting, 0.05f);
    EXPECT_GT(car.GetTransform().Position().z, 5.5f);
    EXPECT_NEAR(pet.GetTransform().Position().z, car.GetTransform().Position().z + 0.2f, 1e-3f);
}

TEST(CharacterMove, WalkingSquarelyIntoAKinematicBoxOrBallTouchesIt) {
    for (const bool box : {true, false})
        for (const float speed : {1.0f, 2.0f, 7.0f}) {
            SCOPED_TRACE(testing::Message() << (box ? "box" : "ball") << " at " << speed << " m/s");
            Walk w;
            SceneObject &prop = w.f.Object("Vase", {0, 0.4f, 2});
            if (box) {
                w.f.Box(prop, {0.4f, 0.8f, 0.4f});
            } else {
                w.f.Sphere(prop, 0.3f);
            }
            w.f.Body(prop, false, true);
            w.f.Record(*w.pet);
            w.walker->velocity = {0, 0, speed};
            w.f.Step(120);
            EXPECT_LT(w.Position().z, 1.51f);
            EXPECT_TRUE(w.f.events.Contains("ContactEnter", "Pet", "Vase"));
        }
}

}  // namespace
}  // namespace bw
