#include "platform/core/Scene.h"
#include "support/SceneTestContext.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>

namespace bw {
namespace {

// World placements are kept between reads while nothing moves; every kind of change above an object must show in
// its next read, exactly as working it out afresh from the chain of local placements would give.
TEST(Transforms, WorldPlacementsFollowEveryChangeAboveThem) {
    test::SceneTestContext c;
    SceneObject& root = c.Create("Root");
    SceneObject& middle = c.Create("Middle", &root);
    SceneObject& leaf = c.Create("Leaf", &middle);
    SceneObject& other = c.Create("Other");
    other.GetTransform().SetLocalPosition({0, 10, 0});
    leaf.GetTransform().SetLocalPosition({1, 0, 0});
    middle.GetTransform().SetLocalPosition({0, 0, 2});

    auto fresh = [](const Transform& t) {
        glm::mat4 m(1.0f);
        std::vector<const Transform*> chain;
        for (const Transform* p = &t; p; p = p->Parent()) chain.insert(chain.begin(), p);
        for (const Transform* p : chain) m = m * p->LocalMatrix();
        return m;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"root moved",
         [&] {
             root.GetTransform().SetLocalPosition({5, 0, 0});
         }},
        {"root turned",
         [&] {
             root.GetTransform().SetLocalEulerAngles({0, 90, 0});
         }},
        {"middle scaled",
         [&] {
             middle.GetTransform().SetLocalScale({2, 2, 2});
         }},
        {"middle given a new parent, local kept",
         [&] { middle.GetTransform().SetParent(&other.GetTransform(), false); }},
        {"new parent moved",
         [&] {
             other.GetTransform().Translate({0, 1, 0});
         }},
        {"middle back at the root, world kept", [&] { middle.GetTransform().SetParent(nullptr, true); }},
        {"leaf moved in world space",
         [&] {
             leaf.GetTransform().SetPosition({-3, 4, 5});
         }},
    };
    for (const Case& k : cases) {
        // Read first, so a kept placement exists to go stale.
        (void)leaf.GetTransform().Position();
        (void)leaf.GetTransform().Rotation();
        k.change();
        const glm::mat4 expected = fresh(leaf.GetTransform());
        EXPECT_EQ(leaf.GetTransform().LocalToWorld(), expected) << k.what;
        const glm::vec3 p = leaf.GetTransform().Position();
        EXPECT_NEAR(p.x, expected[3].x, 1e-4f) << k.what;
        EXPECT_NEAR(p.y, expected[3].y, 1e-4f) << k.what;
        EXPECT_NEAR(p.z, expected[3].z, 1e-4f) << k.what;
        const glm::vec3 forward = leaf.GetTransform().Forward();
        const glm::vec3 expectedForward = glm::normalize(glm::vec3(expected * glm::vec4(0, 0, 1, 0)));
        EXPECT_NEAR(glm::dot(forward, expectedForward), 1.0f, 1e-4f) << k.what;
    }
}

}  // namespace
}  // namespace bw
