/*
 * Runs PushInteraction on a box that is pushed upwards and watches what follows: the body turning
 * dynamic, an optional freeze, delayed activation of objects, a follow-on interaction and the
 * component's own removal. PushSetup wires one box, reward and probe so that the tests differ
 * mainly in the freeze time and in how long they simulate. Timed effects are checked by looking
 * shortly before or after the configured second.
 */
#include "ObjectEffectScene.h"

#include "interactions/PushInteraction.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

namespace bw::test {

namespace {

struct PushSetup {
    ObjectEffectScene scene;
    SceneObject* box = nullptr;
    PushInteraction* push = nullptr;
    ProbeInteraction* next = nullptr;
    SceneObject* reward = nullptr;

    // Steps once at the end, so the component has had its first frame before a test pushes the
    // box. Everything it refers to is assigned before that step.
    explicit PushSetup(float freezeAfter) {
        box = &scene.AddBox("Box", glm::vec3(0.0f, 0.5f, 0.0f), true);
        push = &box->AddComponent<PushInteraction>();
        // Straight up: the box is still flying when the freeze comes, so a frozen one hangs in the air.
        push->PushDirection = glm::vec3(0.0f, 1500.0f, 0.0f);
        push->FreezeAfterSeconds = freezeAfter;
        push->EnableDelay = 1.0f;
        reward = &scene.Create("Reward");
        reward->SetActive(false);
        // The second entry is an empty Ref, so the delayed activation has to get past a missing
        // object as well as switch on the reward.
        push->EnableObjectAfterPush = {*reward, Ref<SceneObject>()};
        next = &scene.AddProbe();
        push->FollowOnInteraction = *next;
        scene.Step();
    }
};

struct FreezeCase {
    float freezeAfter;
    bool frozen;
};

class PushFreeze : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(PushFreeze, ObjectStopsDeadOnlyWhenAFreezeTimeIsSet) {
    PushSetup s(GetParam().freezeAfter);
    s.push->HandleInteraction();
    // Just past the 2 s freeze time. The position is then compared with that of one second later:
    // a frozen box has not moved, a free one is still travelling.
    s.scene.Simulate(2.1f);
    const glm::vec3 at = s.box->GetTransform().Position();
    s.scene.Simulate(1.0f);
    const glm::vec3 later = s.box->GetTransform().Position();
    RigidBody& body = *s.box->GetComponent<RigidBody>();
    if (GetParam().frozen) {
        EXPECT_EQ(body.Constraints(), RigidbodyConstraints::FreezeAll);
        EXPECT_NEAR(glm::distance(at, later), 0.0f, 1e-3f);
        EXPECT_TRUE(s.scene.context.Logs().Contains("FreezePositionRotation"));
    } else {
        EXPECT_EQ(body.Constraints(), RigidbodyConstraints::None);
        EXPECT_GT(glm::distance(at, later), 0.5f);
    }
}

// Zero and a negative time both mean that no freeze happens.
INSTANTIATE_TEST_SUITE_P(FreezeTimes, PushFreeze,
                         ::testing::Values(FreezeCase{0.0f, false}, FreezeCase{-1.0f, false}, FreezeCase{2.0f, true}));

TEST(PushInteraction, PushMakesTheBodyDynamicAndRunsTheFollowOnAtOnce) {
    PushSetup s(0.0f);
    s.push->HandleInteraction();
    EXPECT_FALSE(s.box->GetComponent<RigidBody>()->IsKinematic());
    EXPECT_EQ(s.next->Runs, 1);
    s.scene.Step();
    EXPECT_GT(s.box->GetTransform().Position().y, 0.5f);
}

TEST(PushInteraction, ObjectsComeOnAfterTheDelay) {
    PushSetup s(0.0f);
    s.push->HandleInteraction();
    s.scene.Simulate(0.9f);
    EXPECT_FALSE(s.reward->ActiveSelf());
    // Brings the total to 1.1 s, so the two looks at 0.9 s and 1.1 s enclose the 1 s EnableDelay.
    s.scene.Simulate(0.2f);
    EXPECT_TRUE(s.reward->ActiveSelf());
}

TEST(PushInteraction, CanBePushedAgainUntilItRemovesItselfAfterTwentySeconds) {
    PushSetup s(0.0f);
    // The component removes itself during the test, so its end is observed through a Ref and not
    // through the raw pointer in the setup.
    Ref<PushInteraction> push(s.push);
    s.push->HandleInteraction();
    s.scene.Simulate(10.0f);
    ASSERT_TRUE(push);
    push->HandleInteraction();
    EXPECT_EQ(s.next->Runs, 2);
    // The total is now 20.1 s from the first push but only 10.1 s from the second, so pushing
    // again does not postpone the removal.
    s.scene.Simulate(10.1f);
    EXPECT_FALSE(push);
    EXPECT_TRUE(s.scene.context.Logs().Contains("Interaction EndAudio"));
}

// The missing body is an error in the log, but the follow-on must still run exactly once.
TEST(PushInteraction, AnObjectWithoutBodyIsReportedAndTheRestStillRuns) {
    ObjectEffectScene scene;
    SceneObject& ghost = scene.Create("Ghost");
    auto& push = ghost.AddComponent<PushInteraction>();
    ProbeInteraction& next = scene.AddProbe();
    push.FollowOnInteraction = next;
    scene.Step();
    push.HandleInteraction();
    EXPECT_TRUE(scene.context.Logs().Contains(LogLevel::Error, "\"Ghost\" has no rigid body"));
    EXPECT_EQ(next.Runs, 1);
}

}  // namespace

}  // namespace bw::test
