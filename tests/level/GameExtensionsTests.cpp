/*
 * Pins down helpers for names and scene objects: splitting a joined name into words, searching an
 * object tree by name, resetting a transform, attaching an action to a sequence, and asking
 * whether an object is active. Tests that need objects build a small tree in their own
 * SceneTestContext and compare pointers or transforms, while the string and sequence tests work on
 * plain values.
 */
#include "level/GameExtensions.h"

#include "platform/core/Scene.h"
#include "support/SceneTestContext.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw {
namespace {

TEST(SpaceBeforeCapitals, SplitsWordsAndNumbersTheWayTheGameShowsNames) {
    // "MyCat2Go" breaks before C, 2 and G, and the words after the first lose their capital,
    // giving "My cat 2 go". A run of capitals stays whole, so "HTMLParser" breaks only before the
    // P.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"BigDog", "Big dog"},
        {"HTMLParser", "HTML parser"},
        {"Cat23", "Cat 23"},
        {"Cat2", "Cat2"},  // a final digit is not split off
        {"achievementGoOutside", "achievement go outside"},
        {"MyCat2Go", "My cat 2 go"},
        {"ABC", "ABC"},
        {"A", "A"},
        {"", ""},
        {"Line\nBreak", "Line\nBreak"},  // a capital after a line break starts no word
        {"Hat\xc3\xa9"
         "Box",
         "Hat\xc3\xa9"
         " box"},  // a capital word after any character, even one outside ASCII
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(GameExtensions::SpaceBeforeCapitals(in), out) << in;
}

TEST(FindChildByName, SearchesDepthFirstSelfFirstAndReturnsTheFirstMatch) {
    test::SceneTestContext c;
    SceneObject& pet = c.Create("Sammy");
    SceneObject& body = c.Create("Body", &pet);
    SceneObject& head = c.Create("Head", &body);
    SceneObject& deep = c.Create("HatPoint", &head);
    SceneObject& shallow = c.Create("HatPoint", &pet);  // nearer the root, but after Body's subtree
    // Body's subtree is searched to its end before the next child of pet, so the deeper match
    // wins; a breadth-first search would return shallow.
    EXPECT_EQ(GameExtensions::FindChildByName(&pet, "HatPoint"), &deep);
    EXPECT_EQ(GameExtensions::FindChildByName(&pet, "Sammy"), &pet);
    EXPECT_EQ(GameExtensions::FindChildByName(&shallow, "HatPoint"), &shallow);
    EXPECT_EQ(GameExtensions::FindChildByName(&pet, "hatpoint"), nullptr) << "names match exactly";
    EXPECT_EQ(GameExtensions::FindChildByName(static_cast<SceneObject*>(nullptr), "HatPoint"), nullptr);
}

TEST(ResetTransformation, PutsTheObjectAtTheWorldOriginWithItsOwnTurnAndScaleUndone) {
    test::SceneTestContext c;
    SceneObject& parent = c.Create("Parent");
    // The parent is moved, turned and scaled so that the world origin differs from the parent's
    // own: merely zeroing the child's local position would leave it at (3, 1, 2).
    parent.GetTransform().SetPosition({3, 1, 2});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& child = c.Create("Child", &parent);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    child.GetTransform().SetLocalEulerAngles({30, 45, 0});
    child.GetTransform().SetLocalScale({0.5f, 3, 1});

    GameExtensions::ResetTransformation(child.GetTransform());
    const Transform& t = child.GetTransform();
    EXPECT_NEAR(glm::length(t.Position()), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(t.LocalRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);
    EXPECT_EQ(t.LocalScale(), glm::vec3(1));
    // The parent still turns and scales it: world rotation and scale are the parent's.
    EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), parent.GetTransform().Rotation())), 1.0f, 1e-5f);
    EXPECT_NEAR(t.LossyScale().x, 2.0f, 1e-5f);
}

TEST(ForEach, CallsTheActionLazilyOncePerElementAsTheSequenceIsEnumerated) {
    std::vector<int> values = {1, 2, 3};
    std::vector<int> seen;
    auto sequence = GameExtensions::ForEach(values, [&seen](int& v) { seen.push_back(v); });
    EXPECT_TRUE(seen.empty()) << "nothing runs before enumeration";
    int sum = 0;
    // The sum is 2 * (1 + 2 + 3) = 12, yet seen gains just three entries, because the action
    // belongs to the step through the sequence and not to each use of v.
    for (int& v : sequence) {
        sum += v;
        sum += v;  // a second look at the same element calls nothing more
    }
    EXPECT_EQ(sum, 12);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    // A second enumeration runs the action afresh. The iterator is never dereferenced here, so
    // advancing it must also trigger the call.
    for (auto it = sequence.begin(); it != sequence.end(); ++it) {
    }  // passing over without looking still calls
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

TEST(GetActive, IsActiveInTheHierarchy) {
    test::SceneTestContext c;
    SceneObject& parent = c.Create("Parent");
    SceneObject& child = c.Create("Child", &parent);
    EXPECT_TRUE(SceneObjectExtensions::GetActive(&child));
    parent.SetActive(false);
    // Switching the parent off leaves the child's own flag set; GetActive differs from ActiveSelf
    // in taking the parent into account.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(SceneObjectExtensions::GetActive(&child));
    EXPECT_FALSE(SceneObjectExtensions::GetActive(nullptr));
}

}  // namespace
}  // namespace bw
