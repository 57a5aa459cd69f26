/*
 * Checks how a spline animator turns its running value into a position on the curve and how it
 * carries an object along. The parameterised cases call the static WrapValue directly on the range
 * 0 to 1, while the motion tests build a straight track, step a scene and read the rider's
 * position. Reaching the end is observed by subscribing to OnSplineCompleted, which a Once
 * animator goes on raising while it stays enabled there.
 */
#include "InteractionScene.h"

#include "interactions/SplineAnimator.h"
#include "platform/paths/Spline.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

using test::InteractionScene;

struct WrapCase {
    const char* name;
    SplineWrapMode mode;
    float v;
    float expected;
};

class WrapValue : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapValue, FollowsTheModesRule) {
    const WrapCase& c = GetParam();
    EXPECT_NEAR(SplineAnimator::WrapValue(c.v, 0.0f, 1.0f, c.mode), c.expected, 1e-5f);
}

// PingPong folds the value back at the end: 1.25 is 0.25 past it and gives 0.75, and 2.0 is a full
// round trip and gives 0. The last case passes a raw 3 as the mode and expects 1.5 back untouched,
// although that lies outside the range.
INSTANTIATE_TEST_SUITE_P(Cases, WrapValue,
                         ::testing::Values(WrapCase{"LoopWraps", SplineWrapMode::Loop, 1.25f, 0.25f},
                                           WrapCase{"DefaultWrapsNegative", SplineWrapMode::Default, -0.25f, 0.75f},
                                           WrapCase{"OnceClampsHigh", SplineWrapMode::Once, 1.7f, 1.0f},
                                           WrapCase{"ClampForeverClampsLow", SplineWrapMode::ClampForever, -2.0f, 0.0f},
                                           WrapCase{"PingPongRising", SplineWrapMode::PingPong, 0.4f, 0.4f},
                                           WrapCase{"PingPongFalling", SplineWrapMode::PingPong, 1.25f, 0.75f},
                                           WrapCase{"PingPongBackAtStart", SplineWrapMode::PingPong, 2.0f, 0.0f},
                                           WrapCase{"OtherModeUnchanged", static_cast<SplineWrapMode>(3), 1.5f, 1.5f}),
                         [](const auto& param) { return std::string(param.param.name); });

// A straight track from (0, 0, 0) to (10, 0, 0) and a rider on it.
struct Track {
    SplineAnimator* animator = nullptr;
    SceneObject* rider = nullptr;
    int completions = 0;
};

// Speed counts whole curves per second, so 0.5 needs two seconds for the ten units. The returned
// pointers refer to objects in the scene, so the track is usable only while `place` lives.
Track BuildTrack(InteractionScene& place, SplineWrapMode mode, float speed) {
    auto& spline = place.Create("Track").AddComponent<Spline>();
    spline.Points = {glm::vec3(0.0f), glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(10.0f, 0.0f, 0.0f)};
    Track track;
    track.rider = &place.Create("Rider");
    track.animator = &track.rider->AddComponent<SplineAnimator>();
    track.animator->spline = spline;
    track.animator->wrapMode = mode;
    track.animator->speed = speed;
    return track;
}

TEST(SplineAnimatorMotion, AOnceAnimatorAtHalfSpeedReachesTheEndAfterTwoSecondsAndStays) {
    InteractionScene place;
    Track track = BuildTrack(place, SplineWrapMode::Once, 0.5f);
    auto& listener = place.Create("Listener");
    track.animator->OnSplineCompleted.Subscribe(listener, [&track] { ++track.completions; });

    place.Simulate(1.0f);
    EXPECT_NEAR(track.rider->GetTransform().Position().x, 5.0f, 0.2f);
    EXPECT_EQ(track.completions, 0);
    place.Simulate(1.05f);
    EXPECT_NEAR(track.rider->GetTransform().Position().x, 10.0f, 1e-3f);
    // The total of 2.05 seconds overshoots the end by a few frames, so the count so far is stored
    // as a base instead of being compared with a fixed number.
    const int atEnd = track.completions;
    EXPECT_GE(atEnd, 1);
    place.Step(10);
    EXPECT_EQ(track.completions, atEnd + 10) << "raised every frame while enabled";
    EXPECT_NEAR(track.rider->GetTransform().Position().x, 10.0f, 1e-3f);
}

TEST(SplineAnimatorMotion, ASubscriberStopsItByDisablingAndReEnablingRaisesAgainAtOnce) {
    InteractionScene place;
    Track track = BuildTrack(place, SplineWrapMode::Once, 2.0f);
    auto& listener = place.Create("Listener");
    const auto id = track.animator->OnSplineCompleted.Subscribe(listener, [&track] {
        ++track.completions;
        // At speed 2 the end is reached after 0.5 seconds. Without this call the rest of the
        // simulated second would raise the event again and the count would not stay at 1.
        track.animator->SetEnabled(false);
    });

    place.Simulate(1.0f);
    EXPECT_EQ(track.completions, 1);
    track.animator->SetEnabled(true);
    // One step is enough for the second event because enabling does not rewind the animator to the
    // start.
    place.Step();
    EXPECT_EQ(track.completions, 2);

    track.animator->OnSplineCompleted.Unsubscribe(id);
    track.animator->SetEnabled(true);
    place.Step(3);
    EXPECT_EQ(track.completions, 2);
}

TEST(SplineAnimatorMotion, APingPongAnimatorGoesToTheEndAndBack) {
    InteractionScene place;
    Track track = BuildTrack(place, SplineWrapMode::PingPong, 1.0f);

    place.Simulate(1.0f);
    EXPECT_NEAR(track.rider->GetTransform().Position().x, 10.0f, 0.05f);
    place.Simulate(1.0f);
    EXPECT_NEAR(track.rider->GetTransform().Position().x, 0.0f, 0.05f);
}

TEST(SplineAnimatorMotion, WithoutACurveTheObjectStaysAndItIsLoggedOnce) {
    InteractionScene place;
    SceneObject& rider = place.Create("Rider");
    rider.GetTransform().SetPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    rider.AddComponent<SplineAnimator>();

    place.Simulate(1.0f);

    EXPECT_EQ(rider.GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    // A second of stepping covers many frames, so a count of one shows that the message is not
    // repeated per frame.
    size_t lines = 0;
    for (const LogLine& line : place.context.Logs().Lines()) {
        if (line.text.find("no usable spline") != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 1u);
}

}  // namespace
}  // namespace bw
