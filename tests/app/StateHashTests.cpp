/*
 * Checks the scene hash by building small scenes in fresh contexts and comparing the resulting
 * numbers. Each edit in a table of changes to one base scene must alter the hash, one tiny move
 * must not, and an empty scene pins the starting value.
 */
#include "StateHash.h"

#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// Each call gets its own context, so equal results show that the hash follows the scene's content
// and not the instance that holds it.
uint64_t HashOf(const std::function<void(test::SceneTestContext&)>& build) {
    test::SceneTestContext c;
    build(c);
    return StateHash(c.GetScene());
}

TEST(StateHash, CoversNameActiveFlagAndTransformButNotChangesBelowTheQuantum) {
    auto base = [](test::SceneTestContext& c) {
        c.Create("A").GetTransform().SetLocalPosition({1.25f, 0, 0});
        c.Create("B");
    };
    const uint64_t reference = HashOf(base);
    EXPECT_EQ(HashOf(base), reference);
    const std::vector<std::pair<const char*, std::function<void(test::SceneTestContext&)>>> changes = {
        {"renamed",
         [&](test::SceneTestContext& c) {
             base(c);
             c.Find("B").SetName("C");
         }},
        {"inactive",
         [&](test::SceneTestContext& c) {
             base(c);
             c.Find("B").SetActive(false);
         }},
        {"moved",
         [&](test::SceneTestContext& c) {
             base(c);
             // This is 0.0002 from the base's 1.25 and must change the hash; the 1.25001 case
             // below is only 0.00001 away and must not.
             c.Find("A").GetTransform().SetLocalPosition({1.2502f, 0, 0});
         }},
        {"turned",
         [&](test::SceneTestContext& c) {
             base(c);
             c.Find("B").GetTransform().SetLocalEulerAngles({0, 1, 0});
         }},
        {"scaled",
         [&](test::SceneTestContext& c) {
             base(c);
             c.Find("B").GetTransform().SetLocalScale({1, 2, 1});
         }},
        {"reordered",
         [](test::SceneTestContext& c) {
             // Names and positions match the base, so creation order is the sole difference.
             c.Create("B");
             c.Create("A").GetTransform().SetLocalPosition({1.25f, 0, 0});
         }},
    };
    for (const auto& [what, build] : changes) EXPECT_NE(HashOf(build), reference) << what;
    EXPECT_EQ(HashOf([&](test::SceneTestContext& c) {
                  base(c);
                  c.Find("A").GetTransform().SetLocalPosition({1.25001f, 0, 0});
              }),
              reference);
}

TEST(StateHash, EmptySceneHashesToTheFnvOffsetAndHexIsSixteenDigits) {
    EXPECT_EQ(HashOf([](test::SceneTestContext&) {}), 14695981039346656037ull);
    // The value has eight hex digits, so eight leading zeros fill it to sixteen.
    EXPECT_EQ(HashToHex(0x1234abcdull), "000000001234abcd");
}

}  // namespace
}  // namespace bw
