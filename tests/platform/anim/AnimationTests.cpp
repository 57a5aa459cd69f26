/*
 * Tests curve sampling and wrap modes on their own, then the clip player on a small rig, then
 * stepping through a sprite sheet. The rig's three clips drive the same joint at different rates,
 * so the tail's x shows which clip poses it and at what time, or the weighted mix during a fade.
 * The playback tests start or queue clips, advance the run in frames of 1/8 s and check pose,
 * weight and playing state.
 */
#include "AnimTestSupport.h"

#include "platform/anim/Animation.h"
#include "platform/anim/SpriteSheetAnimation.h"

#include <cmath>

namespace bw::test {
namespace {

// Clip "<name>" of `length` seconds moving the child "Body/Tail" along x from 0 to `to`.
std::shared_ptr<const AnimationClip> Slide(const std::string& name, float length, float to,
                                           const std::string& wrap = "once") {
    // The length goes in twice, as the clip's length and as the time of the last key, so that x =
    // to * time / length up to the very end.
    return Clip(R"({"name": ")" + name + R"(", "length": )" + std::to_string(length) + R"(, "wrap": ")" + wrap +
                R"(", "curves": [{"path": "Body/Tail", "property": "position", "keys": [
                  {"time": 0, "value": [0, 0, 0]}, {"time": )" +
                std::to_string(length) + R"(, "value": [)" + std::to_string(to) + R"(, 0, 0]}]}]})");
}

// The animation sits on "Cat" and the tail two levels below it, so the curves' path "Body/Tail"
// has to be followed through a child of a child.
struct ClipRig {
    AnimRun run;
    SceneObject* cat = nullptr;
    SceneObject* tail = nullptr;
    Animation* animation = nullptr;
    ClipRig() {
        cat = &run.c->Create("Cat");
        SceneObject& body = run.c->Create("Body", cat);
        tail = &run.c->Create("Tail", &body);
        animation = &cat->AddComponent<Animation>();
        // Keeps the rig still until a test calls Play, so that frames count from there.
        animation->PlayAutomatically = false;
        // With t in seconds the tail is at t for A_idle, at -2t for A_cry and at 2t within each
        // cycle of B_idle_loop.
        animation->AddClip(Slide("A_idle", 1, 1));
        animation->AddClip(Slide("A_cry", 0.5f, -1));
        animation->AddClip(Slide("B_idle_loop", 1, 2, "loop"));
    }
    float TailX() const { return tail->GetTransform().LocalPosition().x; }
};

TEST(ClipCurve, SamplesLinearAndSmoothKeysAndHoldsTheEnds) {
    ClipCurve curve;
    curve.keys = {{0, glm::vec3(0)}, {1, glm::vec3(4)}, {2, glm::vec3(0)}};
    // Linear at 0.25 gives 4 * 0.25 = 1. Smooth eases with 3u^2 - 2u^3: at 0.25 that is 0.15625,
    // times 4 is 0.625. Times -1 and 3 lie outside the keys and take the first and last value.
    const struct {
        Interpolation mode;
        float time;
        float expected;
    } cases[] = {
        {Interpolation::Linear, -1, 0}, {Interpolation::Linear, 0.25f, 1},      {Interpolation::Linear, 1.5f, 2},
        {Interpolation::Linear, 3, 0},  {Interpolation::Smooth, 0.25f, 0.625f}, {Interpolation::Smooth, 0.5f, 2},
        {Interpolation::Smooth, 1, 4},
    };
    for (const auto& c : cases) {
        curve.interpolation = c.mode;
        EXPECT_FLOAT_EQ(curve.Sample(c.time).y, c.expected) << "t=" << c.time;
    }
}

TEST(AnimationClip, WrapModesMapPlaybackTimeIntoTheClip) {
    AnimationClip clip;
    clip.length = 1;
    // Loop at -0.25 has to give 0.75, which a plain fmod would not, as it keeps the sign. PingPong
    // runs back after 1 s, so 1.25 maps to 2 - 1.25 = 0.75, and 2.25 is 0.25 into the next forward
    // pass.
    const struct {
        WrapMode mode;
        float time;
        float local;
    } cases[] = {
        {WrapMode::Once, 1.25f, 1},         {WrapMode::Clamp, 5, 1},
        {WrapMode::Loop, 1.25f, 0.25f},     {WrapMode::Loop, -0.25f, 0.75f},
        {WrapMode::PingPong, 1.25f, 0.75f}, {WrapMode::PingPong, 2.25f, 0.25f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(clip.LocalTime(c.time, c.mode), c.local) << c.time;
}

TEST(Animation, KeyframesMoveTheChildAtItsPath) {
    ClipRig rig;
    ASSERT_TRUE(rig.animation->Play("A_idle"));
    rig.run.c->Step(2);
    EXPECT_FLOAT_EQ(rig.TailX(), 0.25f);
    // Frame 8 is exactly 1.0 s: the frame that stops the clip still writes its last pose.
    rig.run.c->Step(6);
    EXPECT_FLOAT_EQ(rig.TailX(), 1.0f);
    EXPECT_FALSE(rig.animation->IsPlaying()) << "a clip played once stops at its end";
}

TEST(Animation, RotationKeysAreEulerDegreesInTheTransformsOrder) {
    ClipRig rig;
    rig.animation->AddClip(Clip(R"({"name": "Turn", "curves": [{"path": "Body/Tail", "property": "rotationEuler",
        "keys": [{"time": 0, "value": [30, 60, 10]}]}]})"));
    rig.animation->Play("Turn");
    rig.run.c->Step();
    const glm::quat expected = Transform::EulerToQuat(glm::vec3(30, 60, 10));
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::fabs(glm::dot(rig.tail->GetTransform().LocalRotation(), expected)), 1.0f, 1e-6f);
}

TEST(Animation, QueuedClipsFollowEachOtherAtTheEndOfTheClipAhead) {
    ClipRig rig;
    // The whole chain lasts 1 + 0.5 + 1 = 2.5 s, which is the 7 + 1 + 4 + 8 = 20 frames stepped
    // below.
    rig.animation->Play("A_idle");
    rig.animation->PlayQueued("A_cry");
    rig.animation->PlayQueued("A_idle");
    rig.run.c->Step(7);
    EXPECT_TRUE(rig.animation->IsPlaying("A_idle"));
    rig.run.c->Step();  // 1.0 s: A_idle ends, A_cry starts from 0
    EXPECT_TRUE(rig.animation->IsPlaying("A_cry"));
    EXPECT_FALSE(rig.animation->IsPlaying("A_idle"));
    EXPECT_FLOAT_EQ(rig.animation->GetTime("A_cry"), 0.0f);
    rig.run.c->Step(4);  // 1.5 s: A_cry ends, A_idle again
    EXPECT_TRUE(rig.animation->IsPlaying("A_idle"));
    EXPECT_EQ(rig.animation->QueuedCount(), 0u);
    rig.run.c->Step(8);
    EXPECT_FALSE(rig.animation->IsPlaying());
}

TEST(Animation, AClipQueuedBehindALoopStartsAtTheEndOfItsCycle) {
    ClipRig rig;
    rig.animation->Play("B_idle_loop");
    rig.run.c->Step(3);
    // Queued at 0.375 s, in the middle of a cycle. A loop has no end of its own, so the clip waits
    // for the cycle to close at 1.0 s.
    rig.animation->PlayQueued("A_cry");
    rig.run.c->Step(4);
    EXPECT_TRUE(rig.animation->IsPlaying("B_idle_loop"));
    rig.run.c->Step();  // 1.0 s
    EXPECT_TRUE(rig.animation->IsPlaying("A_cry"));
    EXPECT_FALSE(rig.animation->IsPlaying("B_idle_loop"));
}

TEST(Animation, CrossFadeQueuedIsFullyInWhenTheClipAheadEnds) {
    ClipRig rig;
    rig.animation->Play("A_idle");
    // The fade has to start its own length ahead of the end: 1.0 - 0.25 = 0.75 s. One frame later
    // the weight is 0.125 / 0.25 = 0.5.
    rig.animation->CrossFadeQueued("A_cry", 0.25f);
    rig.run.c->Step(6);  // 0.75 s: the fade starts
    EXPECT_TRUE(rig.animation->IsPlaying("A_cry"));
    EXPECT_FLOAT_EQ(rig.animation->GetWeight("A_cry"), 0.0f);
    rig.run.c->Step();
    EXPECT_FLOAT_EQ(rig.animation->GetWeight("A_cry"), 0.5f);
    EXPECT_FLOAT_EQ(rig.animation->GetWeight("A_idle"), 0.5f);
    // Tail: A_idle at 0.875 s gives 0.875, A_cry at 0.125 s gives -0.25; half of each.
    EXPECT_FLOAT_EQ(rig.TailX(), (0.875f - 0.25f) / 2);
    rig.run.c->Step();
    EXPECT_FLOAT_EQ(rig.animation->GetWeight("A_cry"), 1.0f);
    EXPECT_FALSE(rig.animation->IsPlaying("A_idle"));
}

TEST(Animation, CrossFadeMovesTheWeightOverTheFadeTime) {
    ClipRig rig;
    rig.animation->Play("A_idle");
    rig.run.c->Step();
    // Each frame moves 0.125 / 0.5 = 0.25 of the weight. After four frames A_idle is at 0.625 s,
    // short of its end, so it is the fade that stops it.
    rig.animation->CrossFade("B_idle_loop", 0.5f);
    rig.run.c->Step(2);
    EXPECT_FLOAT_EQ(rig.animation->GetWeight("B_idle_loop"), 0.5f);
    EXPECT_FLOAT_EQ(rig.animation->GetWeight("A_idle"), 0.5f);
    rig.run.c->Step(2);
    EXPECT_FLOAT_EQ(rig.animation->GetWeight("B_idle_loop"), 1.0f);
    EXPECT_FALSE(rig.animation->IsPlaying("A_idle"));
}

TEST(Animation, PerClipSpeedScalesAndReversesPlayback) {
    ClipRig rig;
    rig.animation->SetSpeed("B_idle_loop", 2);
    rig.animation->Play("B_idle_loop");
    rig.run.c->Step(2);
    EXPECT_FLOAT_EQ(rig.TailX(), 1.0f);  // 0.5 of the clip: x = 2 * 0.5
    // Runs back from clip time 0.5 to 0.25 in two frames, hence x = 2 * 0.25 = 0.5.
    rig.animation->SetSpeed("B_idle_loop", -1);
    rig.run.c->Step(2);
    EXPECT_FLOAT_EQ(rig.TailX(), 0.5f);
    // Speed 0 holds the clip's time but does not end it: it still counts as playing.
    rig.animation->SetSpeed("B_idle_loop", 0);
    rig.run.c->Step(3);
    EXPECT_FLOAT_EQ(rig.TailX(), 0.5f);
    EXPECT_TRUE(rig.animation->IsPlaying("B_idle_loop"));
}

TEST(Animation, EachWrapModeDecidesThePoseAndPlayingAfterTheEnd) {
    const struct {
        WrapMode mode;
        float tailX;
        bool playing;
    } cases[] = {{WrapMode::Once, 1, false},
                 {WrapMode::Clamp, 1, true},
                 {WrapMode::Loop, 0.25f, true},
                 {WrapMode::PingPong, 0.75f, true}};
    for (const auto& c : cases) {
        ClipRig rig;
        // Overrides the wrap mode for this player by clip name; the clip itself says "once".
        rig.animation->SetWrapMode("A_idle", c.mode);
        rig.animation->Play("A_idle");
        // Once and Clamp leave the same pose here, and only IsPlaying tells them apart.
        rig.run.c->Step(10);  // 1.25 s of a 1 s clip
        EXPECT_FLOAT_EQ(rig.TailX(), c.tailX) << *DescribeEnum(c.mode).NameOf(static_cast<int>(c.mode));
        EXPECT_EQ(rig.animation->IsPlaying("A_idle"), c.playing);
    }
}

TEST(Animation, DisabledTheAnimatedPropFreezes) {
    ClipRig rig;
    rig.animation->Play("A_idle");
    rig.run.c->Step(2);
    rig.animation->SetEnabled(false);
    rig.run.c->Step(3);
    EXPECT_FLOAT_EQ(rig.TailX(), 0.25f);
    // The clock stops together with the pose, unlike a culled animation, whose time runs on.
    EXPECT_FLOAT_EQ(rig.animation->GetTime("A_idle"), 0.25f);
}

TEST(Animation, PlaysItsDefaultClipAutomaticallyAndCallsClipEvents) {
    AnimRun run;
    SceneObject& chest = run.c->Create("Chest");
    auto& probe = chest.AddComponent<EventProbe>();
    auto& animation = chest.AddComponent<Animation>();
    // Event times are fractions of the clip's length: 0.5 of 0.5 s is 0.25 s, so the event comes
    // in frame 2. Read as seconds it would come in frame 4.
    animation.AddClip(Clip(R"({"name": "Open", "length": 0.5, "events": [{"time": 0.5, "operation": "Step"}]})"));
    run.c->Step(3);
    EXPECT_TRUE(animation.IsPlaying("Open"));
    EXPECT_EQ(probe.calls, std::vector<std::string>{"Step@2"});
    EXPECT_FALSE(animation.Play("Close"));
    EXPECT_TRUE(run.c->Logs().Contains(LogLevel::Warning, "no clip named 'Close'"));
}

TEST(SpriteSheetAnimation, StepsThroughTilesFromTheTopLeft) {
    AnimRun run;
    auto& sheet = run.c->Create("Body").AddComponent<SpriteSheetAnimation>();
    sheet.TilesX = 4;
    sheet.TilesY = 2;
    sheet.FramesPerSecond = 8;
    // The first number counts steps since the row before, so the totals are 1, 2, 5 and 8, and 8
    // wraps to tile 0. Tile 5 is column 1 of the lower row: u = 1 * 0.25, v = 0. The top row has v
    // = 0.5 because v grows upwards.
    const struct {
        int frames;
        int frame;
        glm::vec2 offset;
    } cases[] = {{1, 1, {0.25f, 0.5f}}, {1, 2, {0.5f, 0.5f}}, {3, 5, {0.25f, 0}}, {3, 0, {0, 0.5f}}};
    for (const auto& c : cases) {
        run.c->Step(c.frames);
        EXPECT_EQ(sheet.Frame, c.frame);
        EXPECT_EQ(sheet.UvOffset, c.offset) << "frame " << c.frame;
        EXPECT_EQ(sheet.UvScale, glm::vec2(0.25f, 0.5f));
    }
    sheet.SetEnabled(false);
    run.c->Step(2);
    EXPECT_EQ(sheet.Frame, 0) << "disabled, it holds its frame";
    sheet.Restart();
    EXPECT_EQ(sheet.UvOffset, glm::vec2(0, 0.5f));
}

}  // namespace
}  // namespace bw::test
