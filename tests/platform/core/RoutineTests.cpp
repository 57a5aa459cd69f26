/*
 * Checks when coroutines owned by a component start, resume and end, using a component whose
 * routines write each stage they reach into a log. StartRoutine runs the body up to its first
 * wait, and stepping the context resumes it. The engine's routine count shows whether finished,
 * stopped or orphaned routines have been dropped.
 */
#include "platform/core/Engine.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

struct Blinker : Component {
    std::vector<std::string> log;
    bool ready = false;
    Routine Blink(int times) {
        for (int i = 0; i < times; ++i) {
            // Written before the wait, so the first entry appears inside StartRoutine, at frame 0.
            log.push_back("on " + std::to_string(GetEngine().GetTime().FrameCount()));
            co_await WaitSeconds(0.5);
        }
        log.push_back("done");
    }
    Routine Frames() {
        log.push_back("first");
        co_await NextFrame{};
        log.push_back("second");
        co_await EndOfFrame{};
        log.push_back("end of frame");
        // The condition reads the component through this, so the routine must not outlive it.
        co_await WaitUntil{[this] { return ready; }};
        log.push_back("ready");
    }
};

TEST(Routines, RunToTheirFirstWaitAtOnceAndResumeInGameTime) {
    test::SceneTestContext c;
    auto& b = c.Create("A").AddComponent<Blinker>();
    b.StartRoutine(b.Blink(2));
    EXPECT_EQ(b.log, (std::vector<std::string>{"on 0"}));
    // Blink(2) needs two waits of 0.5 s: the first ends here and adds the second "on" entry, and
    // the other runs out in the 0.6 s after the pause.
    c.Simulate(0.5f);
    EXPECT_EQ(b.log.size(), 2u);
    c.GetTime().SetTimeScale(0);
    c.Simulate(2.0f);
    EXPECT_EQ(b.log.size(), 2u) << "second waits are held at time scale 0";
    c.GetTime().SetTimeScale(1);
    c.Simulate(0.6f);
    EXPECT_EQ(b.log.back(), "done");
    EXPECT_EQ(c.GetEngine().RoutineCount(), 0u);
}

TEST(Routines, FrameWaitsGoOnAtTimeScaleZero) {
    test::SceneTestContext c;
    c.GetTime().SetTimeScale(0);
    auto& b = c.Create("A").AddComponent<Blinker>();
    b.StartRoutine(b.Frames());
    // One step passes both NextFrame and EndOfFrame, then holds at WaitUntil because ready is
    // still false.
    c.Step();
    EXPECT_EQ(b.log, (std::vector<std::string>{"first", "second", "end of frame"}));
    b.ready = true;
    c.Step();
    EXPECT_EQ(b.log.back(), "ready");
}

TEST(Routines, SeveralRunAtOnceAndStopOneStopAllDeactivationAndDestroyEndThem) {
    test::SceneTestContext c;
    SceneObject& o = c.Create("A");
    auto& b = o.AddComponent<Blinker>();
    // A hundred waits of 0.5 s last 50 s, so a drop in the count can't come from a routine
    // finishing by itself.
    const RoutineId first = b.StartRoutine(b.Blink(100));
    b.StartRoutine(b.Blink(100));
    EXPECT_EQ(c.GetEngine().RoutineCount(), 2u);
    b.StopRoutine(first);
    EXPECT_EQ(c.GetEngine().RoutineCount(), 1u);
    b.StopAllRoutines();
    EXPECT_EQ(c.GetEngine().RoutineCount(), 0u);

    b.StartRoutine(b.Blink(100));
    o.SetActive(false);
    EXPECT_EQ(c.GetEngine().RoutineCount(), 0u) << "deactivation ends routines";
    o.SetActive(true);
    b.StartRoutine(b.Blink(100));
    c.GetScene().Destroy(o);
    c.Step();
    EXPECT_EQ(c.GetEngine().RoutineCount(), 0u) << "destroy ends routines";
}

}  // namespace
}  // namespace bw
