/*
 * Checks the poses a scene can hold for drawing in place of its transforms' own. Setting an entry
 * for one transform changes what is read for it and for its descendants, while the transforms
 * themselves keep their values. The tests set an entry on the pet, read the pet, its child model
 * and an unrelated bowl through the same object, and then try the events that end an entry.
 */
#include "platform/core/DrawnPoses.h"
#include "support/SceneTestContext.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace bw {
namespace {

// The members are public because the undo functions below reach them through a plain reference to
// this class, which protected access would not allow from a derived test.
class DrawnPosesTest : public ::testing::Test {
  public:
    DrawnPoses& Drawn() { return mContext.GetScene().Drawn(); }

    test::SceneTestContext mContext;
    SceneObject& mPet = mContext.Create("CharController");
    SceneObject& mModel = mContext.Create("Model", &mPet);
    SceneObject& mBowl = mContext.Create("FoodBowl");
};

TEST_F(DrawnPosesTest, AnEntryCarriesEverythingBelowItAndNothingElse) {
    mPet.GetTransform().SetPosition({1, 0, 0});
    mModel.GetTransform().SetLocalPosition({0, 0.5f, 0});
    mModel.GetTransform().SetLocalScale({2, 2, 2});
    const glm::quat quarter = Transform::EulerToQuat({0, 90, 0});
    Drawn().Set(mPet.GetTransform(), {1.2f, 0, 0}, quarter);

    EXPECT_EQ(Drawn().Position(mPet.GetTransform()), glm::vec3(1.2f, 0, 0));
    // The model sits straight above the pet, so the turn about Y does not shift it: (1.2, 0, 0) +
    // (0, 0.5, 0). Its own scale does not move it either.
    const glm::vec3 model = Drawn().Position(mModel.GetTransform());
    EXPECT_NEAR(glm::distance(model, glm::vec3(1.2f, 0.5f, 0)), 0.0f, 1e-6f);
    const glm::mat4 expected = glm::translate(glm::mat4(1.0f), glm::vec3(1.2f, 0.5f, 0)) * glm::mat4_cast(quarter) *
                               glm::scale(glm::mat4(1.0f), glm::vec3(2.0f));
    const glm::mat4 drawn = Drawn().LocalToWorld(mModel.GetTransform());
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(glm::distance(drawn[c], expected[c]), 0.0f, 1e-5f) << "column " << c;
    EXPECT_GT(glm::dot(Drawn().Rotation(mModel.GetTransform()), quarter), 0.99999f);

    EXPECT_EQ(Drawn().Find(mBowl.GetTransform()), nullptr);
    EXPECT_EQ(Drawn().LocalToWorld(mBowl.GetTransform()), mBowl.GetTransform().LocalToWorld());
}

TEST_F(DrawnPosesTest, AnEntryStopsHoldingWhenItsTransformMovesIsForgottenOrTheFrameEnds) {
    struct Case {
        const char* name;
        void (*undo)(DrawnPosesTest&);
    };
    const Case cases[] = {
        {"moved by code",
         [](DrawnPosesTest& t) {
             t.mPet.GetTransform().SetPosition({5, 0, 0});
         }},
        {"turned by code",
         [](DrawnPosesTest& t) {
             t.mPet.GetTransform().SetEulerAngles({0, 10, 0});
         }},
        {"forgotten", [](DrawnPosesTest& t) { t.Drawn().Forget(t.mPet.GetTransform()); }},
        {"next frame", [](DrawnPosesTest& t) { t.mContext.Step(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawn().Set(mPet.GetTransform(), {0.5f, 0, 0}, glm::quat(1, 0, 0, 0));
        // The model has no entry of its own; this one is found through its parent, the pet.
        ASSERT_NE(Drawn().Find(mModel.GetTransform()), nullptr);
        c.undo(*this);
        EXPECT_EQ(Drawn().Find(mModel.GetTransform()), nullptr);
        EXPECT_EQ(Drawn().Position(mPet.GetTransform()), mPet.GetTransform().Position());
        // Two of the cases leave the pet moved or turned, so it is put back for the next one.
        mPet.GetTransform().SetPosition({0, 0, 0});
        mPet.GetTransform().SetEulerAngles({0, 0, 0});
    }

    // A freed transform leaves no entry behind for the snapshot to read.
    Drawn().Set(mPet.GetTransform(), {0.5f, 0, 0}, glm::quat(1, 0, 0, 0));
    mContext.GetScene().DestroyImmediate(mPet);
    // The entry keeps its place in the list and only its transform is cleared, so a reader of the
    // entries has to check for null.
    ASSERT_EQ(Drawn().Entries().size(), 1u);
    EXPECT_EQ(Drawn().Entries().front().transform, nullptr);
}

}  // namespace
}  // namespace bw
