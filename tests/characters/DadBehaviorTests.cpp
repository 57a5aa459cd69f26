// The dad's putting practice on a real green: balls, putts, the cup, and the dad who is disturbed.

#include "PeopleScene.h"

#include "characters/DadBehavior.h"
#include "characters/EmotionHandler.h"
#include "characters/EmotionTrigger.h"
#include "characters/GolfBall.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace bw::test {

namespace {

constexpr float cPuttStrength = 7.5f;  // about 3 m/s for the template's 50 g ball

// A green along -X from the ball's start, a cup trigger `cupAt` and the dad beside the start, not yet enabled.
struct Green {
    // Not to be followed once the behaviour has been removed from the person; the knocking test
    // asks the person for the component instead.
    DadBehavior* dad = nullptr;
    SceneObject* person = nullptr;
    SceneObject* club = nullptr;
    SceneObject* room = nullptr;
};

// The person is switched off before the behaviour is added, so its fields can be filled in before
// it is first enabled. A test starts the practice itself with SetActive(true), which leaves room
// for other setup in between.
Green BuildGreen(PeopleScene& scene, const glm::vec3& cupAt) {
    Green green;
    green.room = &scene.Create("Room");
    SceneObject& cup = scene.AddPoint("golf_cup_collider", cupAt, green.room);
    auto& box = cup.AddComponent<BoxCollider>();
    box.SetSize(glm::vec3(0.4f, 0.3f, 0.5f));
    box.SetIsTrigger(true);
    SceneObject& start = scene.AddPoint("BallStartPoint", glm::vec3(0.0f, 0.06f, 0.0f), green.room);
    EmotionHandler& handler = scene.AddPerson("Dad", glm::vec3(0.6f, 0.0f, 0.3f), green.room);
    green.person = &handler.Object();
    green.person->SetActive(false);
    green.club = &scene.AddPoint("GolfClub", glm::vec3(0.3f, 0.5f, 0.0f), green.person);
    // Starts hidden so that the tests can tell that enabling the dad is what brings the club out.
    green.club->SetActive(false);
    green.dad = &green.person->AddComponent<DadBehavior>();
    green.dad->GolfBallTemplate = "people/GolfBall";
    green.dad->RoomObject = *green.room;
    green.dad->GolfClub = *green.club;
    green.dad->BallStartPoint = start;
    green.dad->puttStrength = cPuttStrength;
    return green;
}

size_t Balls(PeopleScene& scene) { return scene.GetScene().FindComponents<GolfBall>().size(); }

// Steps frame by frame instead of simulating in one go, because the arrival of each ball and the
// largest number present at once can only be seen between frames.
TEST(DadBehaviorPutting, ABallEveryTwelveSecondsPuttedAfterTwoAndGoneAfterTenOverFortySeconds) {
    PeopleScene scene;
    Green green = BuildGreen(scene, glm::vec3(-2.0f, 0.1f, 0.0f));
    green.person->SetActive(true);
    EXPECT_TRUE(green.club->ActiveSelf());
    Animator& animator = PeopleScene::AnimatorOf(*green.person);

    int ballsSeen = 0;
    Handle lastBall{};
    size_t most = 0;
    float t = 0.0f;
    std::vector<float> newBallAt;
    while (t < 40.0f) {
        scene.Step();
        t += scene.context.FrameSeconds();
        most = std::max(most, Balls(scene));
        SceneObject* ball = green.dad->currentGolfBall.Get();
        // Comparing handles tells a new ball from the one already counted, and the null check
        // covers the gap between one ball's end and the next one's start.
        if (ball && ball->GetHandle() != lastBall) {
            lastBall = ball->GetHandle();
            ++ballsSeen;
            newBallAt.push_back(t);
            EXPECT_EQ(ball->Parent(), green.room);
            EXPECT_EQ(ball->GetComponent<EmotionTrigger>()->CharactersToEmote.at(0).Get(), green.person)
                << "the dad is the ball's first listed person, though its template lists nobody";
        }
        // The window is 0.02 s wide, more than a frame of 1/60 s, so at least one step lands in
        // it. The swing has to be triggered by now although the ball is only hit at about 2 s.
        if (std::abs(t - 1.5f) < 0.01f) {
            EXPECT_EQ(animator.TriggerCount("putter_trigger"), 1);
        }
        // Falls in the gap between the first ball's end at about 10 s and the second one's arrival
        // at about 12 s.
        if (std::abs(t - 11.0f) < 0.01f) {
            EXPECT_EQ(Balls(scene), 0u) << "a ball lives 10 s";
        }
    }
    // Balls come at about 0, 12, 24 and 36 s, and the fourth still has time to be putted and to
    // reach the cup before 40 s.
    EXPECT_EQ(ballsSeen, 4);
    ASSERT_EQ(newBallAt.size(), 4u);
    EXPECT_NEAR(newBallAt[1] - newBallAt[0], 12.0f, 0.1f);
    EXPECT_EQ(most, 1u) << "one ball at a time on the green";
    EXPECT_EQ(animator.TriggerCount("putter_trigger"), 4);
    EXPECT_EQ(animator.TriggerCount("cheer_trigger"), 4) << "every putt finds a cup this wide";
    EXPECT_EQ(scene.Lines("HandleGoodPutt"), 4u);
    EXPECT_EQ(green.person->GetTransform().LocalPosition(), glm::vec3(0.6f, 0.0f, 0.3f));
}

TEST(DadBehaviorPutting, ABallThatMissesTheCupMakesNoCheer) {
    PeopleScene scene;
    Green green = BuildGreen(scene, glm::vec3(2.0f, 0.1f, 0.0f));  // behind him
    green.person->SetActive(true);
    // Long enough for one whole putt and roll, but too short for a second swing, which would come
    // at about 13.5 s.
    scene.Simulate(12.0f);
    EXPECT_EQ(PeopleScene::AnimatorOf(*green.person).TriggerCount("putter_trigger"), 1);
    EXPECT_EQ(PeopleScene::AnimatorOf(*green.person).TriggerCount("cheer_trigger"), 0);
    EXPECT_EQ(scene.Lines("HandleGoodPutt"), 0u);
}

TEST(DadBehaviorPutting, KnockingHisRollingBallStopsThePractiseForGoodButTheBallRollsOn) {
    PeopleScene scene;
    scene.AddLevel(glm::vec3(0.0f, 0.5f, 4.0f));
    Green green = BuildGreen(scene, glm::vec3(-2.0f, 0.1f, 0.0f));
    green.person->SetActive(true);
    // The putt comes at about 2 s, so the ball has rolled for some 0.3 s. At about 3 m/s that is
    // under 1 m, well short of the cup 2 m away.
    scene.Simulate(2.3f);
    SceneObject* ball = green.dad->currentGolfBall.Get();
    ASSERT_NE(ball, nullptr);
    const glm::vec3 rolling = ball->GetTransform().Position();
    EXPECT_LT(rolling.x, -0.05f) << "the putt has gone";

    // The dad is on the ball's own list of people, so knocking the ball is what disturbs him.
    ball->GetComponent<EmotionTrigger>()->Emote();
    scene.Step();
    EXPECT_FALSE(green.club->ActiveSelf());
    EXPECT_EQ(green.person->GetComponent<DadBehavior>(), nullptr) << "he never putts again in this visit";
    scene.Simulate(2.0f);
    EXPECT_TRUE(scene.context.Logs().Contains("OnTriggerEnter golf_cup_collider")) << "the ball finished its roll";
    EXPECT_EQ(scene.Lines("HandleGoodPutt"), 0u) << "nobody is left to cheer";
    // Brings the total past 40 s, beyond the times near 12, 24 and 36 s when further balls would
    // have appeared.
    scene.Simulate(36.0f);
    EXPECT_EQ(Balls(scene), 0u);
    EXPECT_EQ(PeopleScene::AnimatorOf(*green.person).TriggerCount("putter_trigger"), 1);

    // Re-enabling brings him back where he stood but does not start a new practice.
    green.person->SetActive(false);
    green.person->SetActive(true);
    // Longer than the 12 s between balls, so a restarted practice would have shown itself by now.
    scene.Simulate(13.0f);
    EXPECT_EQ(Balls(scene), 0u);
}

}  // namespace

}  // namespace bw::test
