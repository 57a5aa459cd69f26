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

// A placement's matrix and the world matrix of a child are written out without the 4x4 products; they must give
// exactly what translate * rotate * scale and parent * child as full matrix products give, mirrored parts too.
TEST(Transforms, PlacementMatricesAreTheFullMatrixProducts) {
    struct Placement {
        glm::vec3 position;
        glm::vec3 degrees;
        glm::vec3 scale;
    };
    struct Case {
        const char* what;
        Placement parent;
        Placement child;
    };
    const Case cases[] = {
        {"at rest", {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}},
        {"turned and moved",
         {{1.5f, -2, 3.25f}, {13, -47, 101}, {1, 1, 1}},
         {{0.1f, 0.2f, -0.3f}, {-80, 5, 33}, {1, 1, 1}}},
        {"scaled unevenly", {{-4, 0.5f, 7}, {90, 0, 0}, {2, 0.5f, 3}}, {{1, 1, 1}, {0, 180, 45}, {0.25f, 4, 1}}},
        {"mirrored", {{0, 0, 0}, {0, 37, 0}, {-1, 1, 1}}, {{0.7f, -0.1f, 0}, {12, 0, -170}, {1, -2, 0.5f}}},
        {"a part not turned on a turned joint",
         {{0.3f, 1.2f, -0.4f}, {-20, 65, 8}, {0.74f, 0.74f, 0.74f}},
         {{-0.05f, 0.163f, 0.113f}, {0, 0, 0}, {0.048f, -0.064f, 0.034f}}},
        {"far and tiny",
         {{1e4f, -3e3f, 5e2f}, {1, 2, 3}, {1e-3f, 1e-3f, 1e-3f}},
         {{1e-4f, 0, 0}, {0, 0, 90}, {5, 5, 5}}},
    };
    auto full = [](const Transform& t) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), t.LocalPosition());
        m *= glm::mat4_cast(t.LocalRotation());
        return glm::scale(m, t.LocalScale());
    };
    for (const Case& k : cases) {
        test::SceneTestContext c;
        SceneObject& parent = c.Create("Parent");
        SceneObject& child = c.Create("Child", &parent);
        for (auto [object, placement] : {std::pair{&parent, k.parent}, std::pair{&child, k.child}}) {
            Transform& t = object->GetTransform();
            t.SetLocalPosition(placement.position);
            t.SetLocalEulerAngles(placement.degrees);
            t.SetLocalScale(placement.scale);
        }
        const Transform& p = parent.GetTransform();
        const Transform& t = child.GetTransform();
        EXPECT_EQ(p.LocalMatrix(), full(p)) << k.what;
        EXPECT_EQ(t.LocalMatrix(), full(t)) << k.what;
        EXPECT_EQ(t.LocalToWorld(), full(p) * full(t)) << k.what;
        EXPECT_EQ(t.WorldMatrix(), t.LocalToWorld()) << k.what;
    }
}

// Each transform keeps its world placement until it or an ancestor moves or changes parent. Any mix of moves,
// re-parenting and reads, in any order and at any depth, must read exactly what working it out afresh gives.
TEST(Transforms, KeptWorldPlacementsMatchAFreshChainAfterAnyMixOfChangesAndReads) {
    test::SceneTestContext c;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 10; ++i) {
        SceneObject* parent = i == 0 ? nullptr : objects[static_cast<size_t>((i - 1) / 2)];
        objects.push_back(&c.Create(("Part " + std::to_string(i)).c_str(), parent));
    }
    auto freshMatrix = [](const Transform& t) {
        std::vector<const Transform*> chain;
        for (const Transform* p = &t; p; p = p->Parent()) chain.insert(chain.begin(), p);
        glm::mat4 m(1.0f);
        for (const Transform* p : chain) m = m * p->LocalMatrix();
        return m;
    };
    auto freshRotation = [](const Transform& t) {
        std::vector<const Transform*> chain;
        for (const Transform* p = &t; p; p = p->Parent()) chain.insert(chain.begin(), p);
        glm::quat q = chain.front()->LocalRotation();
        for (size_t i = 1; i < chain.size(); ++i) q = glm::normalize(q * chain[i]->LocalRotation());
        return q;
    };
    uint32_t seed = 99;
    auto next = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 400; ++round) {
        Transform& t = objects[next(10)]->GetTransform();
        const float v = static_cast<float>(next(7)) - 3.0f;
        switch (next(6)) {
            case 0: t.SetLocalPosition({v, 1, -v}); break;
            case 1: t.SetLocalEulerAngles({0, 30.0f * v, 10}); break;
            case 2: t.SetLocalScale({1, v == 0 ? 2.0f : std::abs(v), 1}); break;
            case 3: t.SetParent(next(4) == 0 ? nullptr : &objects[next(10)]->GetTransform(), next(2) == 0); break;
            default: (void)t.Rotation(); break;  // reads in between, at any depth, keep placements
        }
        // Read some parts (not all), so later changes meet kept and stale placements side by side.
        for (int r = 0; r < 3; ++r) {
            const Transform& read = objects[next(10)]->GetTransform();
            ASSERT_EQ(read.LocalToWorld(), freshMatrix(read)) << "round " << round << " " << read.Object().Name();
            ASSERT_EQ(read.Rotation(), freshRotation(read)) << "round " << round << " " << read.Object().Name();
        }
    }
    for (SceneObject* o : objects) EXPECT_EQ(o->GetTransform().LocalToWorld(), freshMatrix(o->GetTransform()));
}

}  // namespace
}  // namespace bw
