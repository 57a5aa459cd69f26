/*
 * Loads physics components from scene JSON and checks both outcomes. PetScene assembles a scene
 * text, the test registers a builder that parses it, and LoadSceneNow runs that builder. A good
 * scene is then simulated until the pet rests on the floor; a bad one must be refused with an
 * error that says where the fault is.
 */
#include "PhysicsFixture.h"

#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

using test::PhysicsFixture;

// Both arguments are complete JSON objects and are pasted in unescaped. The pet is the second
// object, so errors about it carry the index objects[1], although its id is 2.
std::string PetScene(const std::string &body, const std::string &collider) {
    return R"({ "format": 1, "settings": { "gravity": [0, -4, 0], "physicsRate": 50 },
  "objects": [
    { "id": 1, "name": "Floor", "transform": { "position": [0, -0.5, 0] },
      "components": [ { "type": "BoxCollider", "size": [10, 1, 10] } ] },
    { "id": 2, "name": "Pet", "transform": { "position": [0, 3, 0] },
      "components": [ )" +
           body + ", " + collider + R"( ] } ] })";
}

TEST(SceneData, APetFromSceneDataFallsUnderTheScenesGravityOntoTheFloor) {
    PhysicsFixture f;
    const std::string text = PetScene(R"({ "type": "RigidBody", "mass": 2, "constraints": "FreezeRotation" })",
                                      R"({ "type": "CapsuleCollider", "radius": 0.3, "height": 1.0 })");
    // The builder holds text by reference and runs inside LoadSceneNow, so the string must outlive
    // that call.
    f.context.GetEngine().RegisterSceneBuilder(
        "Yard", [&](Scene &scene) { return SceneLoader::LoadText(scene, text, "Yard.json", ""); });
    ASSERT_TRUE(f.context.GetEngine().LoadSceneNow("Yard"));
    EXPECT_EQ(f.world->Gravity(), glm::vec3(0, -4, 0));
    // The scene asks for 50 steps per second while the fixture began at 60; this brings the frame
    // time in line.
    f.SetRate(50);
    f.context.Simulate(3.0f);
    SceneObject &pet = f.context.Find("Pet");
    // The floor's top is at -0.5 + 0.5 = 0 and the capsule is 1.0 high, so its centre settles at
    // 0.5. Falling 2.5 units at 4 per second squared takes about 1.1 of the 3 seconds.
    EXPECT_NEAR(pet.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_EQ(pet.GetComponent<RigidBody>()->Constraints(), RigidbodyConstraints::FreezeRotation);
}

TEST(SceneData, BadBodiesAndShapesFailTheLoadNamingFileObjectAndField) {
    struct Case {
        const char *body;
        const char *collider;
        const char *field;
    };
    const Case cases[] = {
        {R"({ "type": "RigidBody", "mass": 0 })", R"({ "type": "SphereCollider" })", "mass"},
        {R"({ "type": "RigidBody", "mass": -1 })", R"({ "type": "SphereCollider" })", "mass"},
        {R"({ "type": "RigidBody" })", R"({ "type": "BoxCollider", "size": [1, 0, 1] })", "size"},
        {R"({ "type": "RigidBody" })", R"({ "type": "SphereCollider", "radius": -0.5 })", "radius"},
        {R"({ "type": "RigidBody" })", R"({ "type": "MeshCollider" })", "vertices"},
    };
    for (const Case &c : cases) {
        PhysicsFixture f;
        const std::string text = PetScene(c.body, c.collider);
        f.context.GetEngine().RegisterSceneBuilder(
            "Yard", [&](Scene &scene) { return SceneLoader::LoadText(scene, text, "Yard.json", ""); });
        const Status status = f.context.GetEngine().LoadSceneNow("Yard");
        ASSERT_FALSE(status.Ok()) << c.field;
        // The scene that was current before the refused load is still the current one.
        EXPECT_EQ(f.context.GetEngine().CurrentSceneName(), "Test");
        EXPECT_NE(status.Error().find("Yard.json"), std::string::npos) << status.Error();
        EXPECT_NE(status.Error().find("objects[1]"), std::string::npos) << status.Error();
        EXPECT_NE(status.Error().find(c.field), std::string::npos) << status.Error();
    }
}

}  // namespace
}  // namespace bw
