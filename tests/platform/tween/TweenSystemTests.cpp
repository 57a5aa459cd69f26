/*
 * Exercises the Tween calls against a running TweenSystem: targets, order of completion,
 * cancelling, owners, time scale, repeats, shakes, delays and refused input. A test starts its
 * tweens, steps the context a fixed number of frames, and reads back transforms or what the
 * callbacks recorded. Since one second is 60 frames, the step counts are durations, and many are
 * chosen to stop at the exact middle or last frame of a tween. Callbacks capture locals by
 * reference, so those locals must live until the last Step.
 */
#include "platform/tween/Tween.h"
#include "platform/tween/TweenModule.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw {
namespace {

// A fresh run with the tween service, at 60 frames a second (1 s = 60 frames).
class TweenTest : public ::testing::Test {
  protected:
    TweenTest() {
        RegisterTweenModule();
        tweens = &ctx.GetEngine().AddSubsystem<TweenSystem>();
    }
    test::SceneTestContext ctx;
    TweenSystem* tweens = nullptr;
};

// Compares each component by itself, so a failure tells which axis is off, though it is reported
// at these lines and not at the caller's.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenTest, MoveReachesItsTargetAndCompletesOnce) {
    SceneObject& box = ctx.Create("Box");
    int completed = 0;
    const TweenId id = Tween::Move(box, {3, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    ASSERT_NE(id, 0u);
    // 30 of 60 frames on a linear curve is half of the way to 3, so 1.5.
    ctx.Step(30);
    EXPECT_NEAR(box.GetTransform().Position().x, 1.5f, 1e-3f);
    EXPECT_TRUE(Tween::IsRunning(id));
    ctx.Step(30);
    ExpectNear(box.GetTransform().Position(), {3, 0, 0});
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tween::IsRunning(id));
    // Further frames after the end would reveal a completion that is called again.
    ctx.Step(10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, TweensOfEachKindEndWhereAsked) {
    SceneObject& parent = ctx.Create("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    SceneObject& child = ctx.Create("Child", &parent);
    SceneObject& clock = ctx.Create("Clock");
    SceneObject& door = ctx.Create("Door");
    SceneObject& pop = ctx.Create("Pop");
    Tween::MoveLocal(child, {0, 2, 0}, 0.5f);
    Tween::MoveLocalY(parent, 600, 1.0f);
    Tween::MoveLocalX(parent, -4, 1.0f);  // a second tween on the same object, another axis
    // The 720 degrees must be kept as two turns. Reduced to the equal angle 0, the clock would not
    // move at all, which the check after a quarter of the time rules out.
    Tween::RotateTo(clock, TweenAxis::Y, 720, 1.0f).SetEase(Ease::Linear);
    Tween::RotateBy(door, {1, 0, 0}, 90, 0.5f);
    Tween::Scale(pop, {2, 2, 2}, 0.5f).SetEase(Ease::OutBack);

    ctx.Step(15);  // a quarter second: the clock has turned 180 degrees
    ExpectNear(clock.GetTransform().Forward(), {0, 0, -1}, 1e-3f);
    // Brings the total to 60 frames, the length of the longest tweens here.
    ctx.Step(45);
    ExpectNear(child.GetTransform().LocalPosition(), {0, 2, 0});
    ExpectNear(parent.GetTransform().LocalPosition(), {-4, 600, 0});
    EXPECT_NEAR(clock.GetTransform().LocalEulerAngles().y, 0, 1e-2f) << "two whole turns";
    // A quarter turn about +X takes the forward direction from +Z to -Y.
    ExpectNear(door.GetTransform().Forward(), {0, -1, 0});
    ExpectNear(pop.GetTransform().LocalScale(), {2, 2, 2});
    EXPECT_EQ(tweens->RunningCount(), 0u);
}

TEST_F(TweenTest, RotateByTurnsFurtherOnEachStart) {
    SceneObject& door = ctx.Create("Door");
    Tween::RotateBy(door, {0, 1, 0}, 90, 0.25f);
    ctx.Step(20);
    // The turn is added to the rotation found at the start: 90 + 90 = 180 degrees, which faces -Z.
    // Were 90 the final angle, the door would have stayed facing +X.
    Tween::RotateBy(door, {0, 1, 0}, 90, 0.25f);
    ctx.Step(20);
    ExpectNear(door.GetTransform().Forward(), {0, 0, -1}, 1e-3f);
}

TEST_F(TweenTest, CompletionsRunInCompletionOrderThenStartOrder) {
    SceneObject& a = ctx.Create("A");
    std::vector<std::string> order;
    Tween::Move(a, {1, 0, 0}, 0.5f).OnComplete([&] { order.push_back("late"); });
    Tween::Move(a, {0, 1, 0}, 0.25f).OnComplete([&] { order.push_back("early"); });
    // Has neither a target nor a function to receive values, and still completes in its turn.
    Tween::Value(0, 1, 0.5f, nullptr).OnComplete([&] { order.push_back("late 2"); });
    Tween::Scale(a, {2, 2, 2}, 0.5f).OnComplete([&] { order.push_back("late 3"); });
    // "early" ends at frame 15 and the other three together at frame 30, where the order in which
    // they were started decides, whatever their kind.
    ctx.Step(40);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "late 2", "late 3"}));
}

TEST_F(TweenTest, CancelStopsTweensByIdByObjectAndAllWithoutCompleting) {
    SceneObject& a = ctx.Create("A");
    SceneObject& b = ctx.Create("B");
    int completed = 0;
    auto done = [&] { ++completed; };
    const TweenId first = Tween::MoveLocalX(a, 10, 1).SetEase(Ease::Linear).OnComplete(done);
    Tween::MoveLocalY(a, 10, 1).SetEase(Ease::Linear).OnComplete(done);
    Tween::MoveLocalX(b, 10, 1).SetEase(Ease::Linear).OnComplete(done);
    float owned = 0;
    // A value tween moves no object, so the owner is what lets Cancel(b) find it.
    Tween::Value(0, 1, 1, [&](float v) { owned = v; }).SetOwner(b).OnComplete(done);
    ctx.Step(30);

    Tween::Cancel(first);
    ctx.Step(6);
    // x was 5 when its tween was cancelled at frame 30 and stays there, while y goes on to 36 / 60
    // * 10 = 6.
    EXPECT_NEAR(a.GetTransform().LocalPosition().x, 5, 1e-3f);
    EXPECT_GT(a.GetTransform().LocalPosition().y, 5.5f);

    Tween::Cancel(b);
    // Read after the cancel and not before, so that only changes in later frames count against it.
    const float ownedAtCancel = owned;
    const float bx = b.GetTransform().LocalPosition().x;
    ctx.Step(6);
    EXPECT_EQ(b.GetTransform().LocalPosition().x, bx);
    EXPECT_EQ(owned, ownedAtCancel);

    Tween::CancelAll();
    ctx.Step(60);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens->RunningCount(), 0u);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensAndTheRestRunOn) {
    SceneObject& popup = ctx.Create("Popup");
    SceneObject& other = ctx.Create("Other");
    int completed = 0;
    int updates = 0;
    Tween::MoveLocalY(popup, 600, 1).OnComplete([&] { ++completed; });
    Tween::Color({1, 1, 1, 1}, {1, 1, 1, 0}, 1, [&](const glm::vec4&) { ++updates; }).SetOwner(popup);
    const TweenId survivor = Tween::Scale(other, {3, 3, 3}, 1).OnComplete([&] { ++completed; });
    ctx.Step(10);
    ctx.GetScene().Destroy(popup);
    ctx.Step(1);  // freed at the end of this frame
    // Taken after the frame in which the popup goes, as its tweens may still report during that
    // one.
    const int updatesBefore = updates;
    ctx.Step(60);
    EXPECT_EQ(updates, updatesBefore);
    // Only the tween on the other object completes; those tied to the popup end without calling
    // back.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tween::IsRunning(survivor));
    ExpectNear(other.GetTransform().LocalScale(), {3, 3, 3});
}

TEST_F(TweenTest, TimeScaleZeroHoldsGameTimeTweensButNotRealTimeOnes) {
    SceneObject& game = ctx.Create("Game");
    SceneObject& menu = ctx.Create("Menu");
    Tween::MoveLocalX(game, 1, 1).SetEase(Ease::Linear);
    Tween::MoveLocalX(menu, 1, 1).SetEase(Ease::Linear).SetRealTime();
    ctx.Step(15);
    ctx.GetTime().SetTimeScale(0);
    ctx.Step(30);
    // The game tween stands where 15 frames took it, 15 / 60 = 0.25, while the real-time one has
    // had 45 frames and is at 0.75.
    EXPECT_NEAR(game.GetTransform().LocalPosition().x, 0.25f, 1e-3f);
    EXPECT_NEAR(menu.GetTransform().LocalPosition().x, 0.75f, 1e-3f);
    ctx.GetTime().SetTimeScale(1);
    // The 45 frames still missing finish the game tween, so the pause neither lost nor added any
    // time.
    ctx.Step(45);
    EXPECT_NEAR(game.GetTransform().LocalPosition().x, 1, 1e-4f);
}

TEST_F(TweenTest, RepeatsRestartOrPingPongThenComplete) {
    struct Case {
        const char* name;
        int count;
        RepeatMode mode;
        // Counts the first run and then the repeats, 30 frames each: two repeats take 3 * 30 = 90.
        int framesToComplete;
        // With PingPong an odd number of repeats ends on a way back, so at the start value 0;
        // Restart ends on the target.
        float endX;
    };
    const Case cases[] = {
        {"no repeat", 0, RepeatMode::Restart, 30, 2},
        {"restart twice", 2, RepeatMode::Restart, 90, 2},
        {"there and back", 1, RepeatMode::PingPong, 60, 0},
        {"there, back, there", 2, RepeatMode::PingPong, 90, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& obj = ctx.Create(c.name);
        bool done = false;
        Tween::MoveLocalX(obj, 2, 0.5f).SetRepeat(c.count, c.mode).OnComplete([&] { done = true; });
        // Stops one frame short, so the completion is pinned to a single frame.
        ctx.Step(c.framesToComplete - 1);
        EXPECT_FALSE(done);
        ctx.Step(1);
        EXPECT_TRUE(done);
        EXPECT_NEAR(obj.GetTransform().LocalPosition().x, c.endX, 1e-4f);
    }
}

TEST_F(TweenTest, AForeverShakeKeepsRunningAndItsAmplitudeCanChange) {
    SceneObject& ride = ctx.Create("Ride");
    int completed = 0;
    const TweenId shake =
        Tween::ShakeRotation(ride, {1, 0, 0}, 10, 0.32f).SetRepeat(-1).OnComplete([&] { ++completed; });
    float largest = 0;
    // 60 frames cover about three cycles of 0.32 s, enough to meet the swing near its widest.
    for (int i = 0; i < 60; ++i) {
        ctx.Step();
        largest = std::max(largest, glm::degrees(glm::angle(ride.GetTransform().LocalRotation())));
    }
    EXPECT_GT(largest, 5.0f);
    EXPECT_LE(largest, 10.01f);
    // Takes effect on the running tween. It goes on with no visible motion and does not complete,
    // so the amplitude could be raised again later.
    Tween::SetAmplitude(shake, 0);
    ctx.Step(100);
    EXPECT_TRUE(Tween::IsRunning(shake));
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(glm::angle(ride.GetTransform().LocalRotation()), 0, 1e-4f);
}

TEST_F(TweenTest, PositionShakesAndPunchesSwingAboutTheStartAndComeBackToIt) {
    SceneObject& shaken = ctx.Create("Shaken");
    SceneObject& punched = ctx.Create("Punched");
    shaken.GetTransform().SetLocalPosition({1, 2, 3});
    punched.GetTransform().SetLocalPosition({0, 1, 0});
    Tween::ShakePosition(shaken, {0.5f, 0, 0}, 0.5f);
    // The target is one above the start, but the punch curve returns to 0 at its end, so the
    // object comes back to y = 1 and does not stay at 2.
    Tween::MoveLocal(punched, {0, 2, 0}, 0.5f).SetEase(Ease::Punch);
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        ctx.Step();
        // Measured from the starting x of 1, since the shake is added to the position and does not
        // replace it.
        widest = std::max(widest, std::abs(shaken.GetTransform().LocalPosition().x - 1));
    }
    EXPECT_GT(widest, 0.25f);
    EXPECT_LE(widest, 0.5f + 1e-4f);
    ExpectNear(shaken.GetTransform().LocalPosition(), {1, 2, 3});
    ExpectNear(punched.GetTransform().LocalPosition(), {0, 1, 0});
}

TEST_F(TweenTest, ValueTweensReportEveryFrameAndEndOnTheirValue) {
    std::vector<float> seen;
    glm::vec3 lastVec{0};
    Tween::Value(5.0f, 0.0f, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Tween::Value(glm::vec3(0), glm::vec3(1, 2, 3), 0.5f, [&](const glm::vec3& v) { lastVec = v; });
    ctx.Step(30);
    // Stops the test on a wrong count, because front and back need a vector that is not empty.
    ASSERT_EQ(seen.size(), 30u);
    // The first report comes after one frame of motion: 5 - 5 / 30 is about 4.83, not 5. The last
    // must be exactly 0, without rounding.
    EXPECT_NEAR(seen.front(), 5 - 5.0f / 30, 1e-3f);
    EXPECT_EQ(seen.back(), 0.0f);
    ExpectNear(lastVec, {1, 2, 3});
}

TEST_F(TweenTest, DelayWaitsBeforeTheTweenCapturesItsStart) {
    SceneObject& obj = ctx.Create("Obj");
    Tween::MoveLocalX(obj, 1, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    ctx.Step(15);
    obj.GetTransform().SetLocalPosition({-1, 0, 0});  // moved during the delay: the tween starts from here
    ctx.Step(15);
    EXPECT_NEAR(obj.GetTransform().LocalPosition().x, -1, 1e-4f);
    ctx.Step(15);
    // Halfway from -1 to 1. A start captured when the tween was created would give 0.5 here.
    EXPECT_NEAR(obj.GetTransform().LocalPosition().x, 0, 1e-3f);
}

TEST_F(TweenTest, CallbacksMayStartTheNextTween) {
    SceneObject& carousel = ctx.Create("Carousel");
    // The next tween is started on the same object while the first is completing. It begins at 5
    // and has its full 15 frames after that one.
    Tween::MoveLocalX(carousel, 5, 0.25f).OnComplete([&] { Tween::MoveLocalX(carousel, 0, 0.25f); });
    ctx.Step(15);
    EXPECT_NEAR(carousel.GetTransform().LocalPosition().x, 5, 1e-4f);
    ctx.Step(15);
    EXPECT_NEAR(carousel.GetTransform().LocalPosition().x, 0, 1e-4f);
}

// Uses plain TEST because the fixture would add the system whose absence is tested here.
TEST(TweenWithoutSystem, StartsLogOneErrorAndDoNothing) {
    RegisterTweenModule();
    test::SceneTestContext ctx;
    SceneObject& obj = ctx.Create("Obj");
    // The builder can still be chained after a refused start, and id 0 is how a caller learns that
    // nothing runs.
    EXPECT_EQ(Tween::MoveLocalX(obj, 1, 1).SetEase(Ease::InQuad).Id(), 0u);
    Tween::Cancel(obj);
    ctx.Step(60);
    EXPECT_EQ(obj.GetTransform().LocalPosition().x, 0);
    // The Cancel above also runs without a system and must not log a second error.
    EXPECT_EQ(ctx.Logs().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(ctx.Logs().Contains(LogLevel::Error, "no TweenSystem"));
}

TEST_F(TweenTest, NonFiniteInputStartsNothingAndSaysSo) {
    SceneObject& obj = ctx.Create("Obj");
    EXPECT_EQ(Tween::MoveLocalX(obj, std::numeric_limits<float>::quiet_NaN(), 1).Id(), 0u);
    // A zero vector gives no direction to turn about, so it is refused although each of its
    // numbers is finite.
    EXPECT_EQ(Tween::RotateBy(obj, {0, 0, 0}, 90, 1).Id(), 0u);
    EXPECT_TRUE(ctx.Logs().Contains(LogLevel::Warning, "not finite"));
    EXPECT_TRUE(ctx.Logs().Contains(LogLevel::Warning, "rotation axis is zero"));
}

TEST_F(TweenTest, TweensEndWhenTheSceneUnloads) {
    SceneObject& obj = ctx.Create("Obj");
    Tween::MoveLocalX(obj, 1, 1);
    // The next scene needs no content: replacing the old one, with the tween's target in it, is
    // what has to end the tween.
    ctx.GetEngine().RegisterSceneBuilder("Next", [](Scene&) { return Status{}; });
    ASSERT_TRUE(ctx.GetEngine().LoadSceneNow("Next"));
    EXPECT_EQ(tweens->RunningCount(), 0u);
}

}  // namespace
}  // namespace bw
