/*
 * Checks the order of lifecycle steps when templates are instantiated and live objects are cloned.
 * The test components write lines such as "create Squeaky" to the shared Events list, and the
 * tests compare that list after each action. Because loading a scene and changing activity can
 * also write there, a test clears the list just before the action it measures.
 */
#include "SceneFixture.h"
#include "platform/core/Transform.h"
#include "platform/scene/Clone.h"

#include <gtest/gtest.h>

namespace bw::scenetest {
namespace {

TEST(Instantiate, AnActiveCloneRunsEveryCreationStepThenTheEnablesAtOnceAndStartsNextFrame) {
    SceneFixture f;
    ASSERT_TRUE(f.GetEngine().LoadSceneNow("Small"));
    // Lets the start steps of the scene's own objects pass, so that the later Step adds nothing
    // but the toy's.
    f.Step();
    Events().clear();
    SceneObject* toy = Instantiate(f.GetScene(), "toys/Squeaky");
    ASSERT_NE(toy, nullptr);
    EXPECT_TRUE(toy->ActiveInHierarchy());
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"create Squeaky", "create Squeaker", "enable Squeaky", "enable Squeaker"}));
    f.Step();
    // Four entries from the instantiation plus one start for each of the two components; index 4
    // is the first start.
    EXPECT_EQ(Events().size(), 6u);
    EXPECT_EQ(Events()[4], "start Squeaky");
}

TEST(Instantiate, PlacesTheInstanceInWorldSpaceUnderItsParentBeforeItsCreationStep) {
    SceneFixture f;
    ASSERT_TRUE(f.GetEngine().LoadSceneNow("Small"));
    SceneObject& parent = f.GetScene().CreateObject("Shelf");
    parent.GetTransform().SetPosition({10, 0, 0});
    SceneObject* toy = Instantiate(f.GetScene(), "toys/Squeaky", glm::vec3(1, 2, 3), &parent);
    ASSERT_NE(toy, nullptr);
    EXPECT_EQ(toy->Parent(), &parent);
    EXPECT_EQ(toy->GetTransform().Position(), glm::vec3(1, 2, 3));
    // The given position is in world space, so under a parent at x = 10 the local x becomes 1 - 10
    // = -9.
    EXPECT_EQ(toy->GetTransform().LocalPosition(), glm::vec3(-9, 2, 3));
}

TEST(Instantiate, UnderAnInactiveParentNothingRunsUntilTheParentIsActivated) {
    SceneFixture f;
    ASSERT_TRUE(f.GetEngine().LoadSceneNow("Small"));
    SceneObject& box = f.GetScene().CreateObject("Box");
    box.SetActive(false);
    Events().clear();
    SceneObject* toy = Instantiate(f.GetScene(), "toys/Squeaky", &box);
    ASSERT_NE(toy, nullptr);
    EXPECT_TRUE(toy->ActiveSelf());
    EXPECT_TRUE(Events().empty());
    box.SetActive(true);
    // Activating the box releases the held-back steps, two creates and two enables. Creation
    // itself waits for the parent, not just enabling.
    EXPECT_EQ(Events().size(), 4u);
}

TEST(Instantiate, EachInstanceIsItsOwnCopyWithItsOwnInternalReferences) {
    SceneFixture f;
    ASSERT_TRUE(f.GetEngine().LoadSceneNow("Small"));
    SceneObject* a = Instantiate(f.GetScene(), "pets/Sammy");
    SceneObject* b = Instantiate(f.GetScene(), "pets/Sammy");
    ASSERT_TRUE(a && b);
    // The reference inside the template must lead to the Body of the same instance. If it were
    // shared, a and b would point to one object.
    EXPECT_EQ(a->GetComponent<ScenePet>()->Friend.Get(), a->FindChild("Body"));
    EXPECT_EQ(b->GetComponent<ScenePet>()->Friend.Get(), b->FindChild("Body"));
    a->GetComponent<ScenePet>()->Speed = 100;
    // b still has the 3 it was loaded with, so the write to a did not reach it.
    EXPECT_FLOAT_EQ(b->GetComponent<ScenePet>()->Speed, 3);
}

TEST(Instantiate, ACloneOfALiveObjectRunsCreationThenEnablesAndCanBeInactive) {
    SceneFixture f;
    ASSERT_TRUE(f.GetEngine().LoadSceneNow("Small"));
    SceneObject* toy = Instantiate(f.GetScene(), "toys/Squeaky");
    ASSERT_NE(toy, nullptr);
    Events().clear();
    Result<SceneObject*> copy = Clone(*toy, nullptr);
    ASSERT_TRUE(copy) << copy.Error();
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"create Squeaky", "create Squeaker", "enable Squeaky", "enable Squeaker"}));
    toy->SetActive(false);
    // Cleared after SetActive, so that anything the deactivation writes is not taken for a step of
    // the clone.
    Events().clear();
    Result<SceneObject*> sleeping = Clone(*toy, nullptr);
    ASSERT_TRUE(sleeping);
    // The clone takes over the inactive state of its source, and therefore not even its create
    // steps run.
    EXPECT_FALSE(sleeping.Value()->ActiveSelf());
    EXPECT_EQ(Events(), (std::vector<std::string>{}));
}

}  // namespace
}  // namespace bw::scenetest
