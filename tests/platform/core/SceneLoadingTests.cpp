/*
 * Checks how the engine replaces its current scene through builders registered by name. A builder
 * fills the scene it is handed and returns a Status; success makes that scene current, while
 * failure leaves the old one in place. Background loads are driven by stepping frames, and pending
 * calls go with the scene that made them.
 */
#include "platform/core/ClassInfo.h"
#include "platform/core/Engine.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(SceneLoading, BackgroundLoadReportsProgressAndSwitchesAtTheEndOfTheFrameItCompletes) {
    test::SceneTestContext c;
    c.GetEngine().RegisterSceneBuilder("Next", [](Scene& s) {
        s.CreateObject("InNext");
        return Status{};
    });
    c.GetTime().SetTimeScale(0);  // loads go on while the game is paused
    auto op = c.GetEngine().LoadSceneInBackground("Next");
    std::vector<float> progress;
    while (!op->IsDone()) {
        EXPECT_EQ(c.GetEngine().CurrentSceneName(), "Test");
        c.Step();
        progress.push_back(op->Progress());
        // Ends the test if the load never completes, as the loop would otherwise run forever.
        ASSERT_LT(progress.size(), 100u);
    }
    EXPECT_FALSE(op->Failed());
    EXPECT_EQ(c.GetEngine().CurrentSceneName(), "Next");
    EXPECT_NE(c.GetScene().Find("InNext"), nullptr);
    // At least two readings are needed to see the load both under way, below 1, and finished, at
    // exactly 1.
    ASSERT_GE(progress.size(), 2u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LT(progress.front(), 1.0f);
    EXPECT_EQ(progress.back(), 1.0f);
}

TEST(SceneLoading, AFailedLoadLogsOneErrorAndKeepsTheCurrentScene) {
    test::SceneTestContext c;
    c.Create("Keeper");
    c.GetEngine().RegisterSceneBuilder("Broken", [](Scene& s) {
        // Fails after an object has been made, so the load has a partly filled scene to discard.
        s.CreateObject("HalfBuilt");
        return Status::Failure("Broken.json: objects[0].components[0]: unknown component type \"Nope\"");
    });
    EXPECT_FALSE(c.GetEngine().LoadScene("Broken"));
    EXPECT_FALSE(c.GetEngine().LoadScene("NoSuchScene"));
    EXPECT_TRUE(c.GetEngine().LoadSceneInBackground("Broken")->Failed());
    // Gives a wrongly queued switch a frame to happen before the current scene is checked.
    c.Step();
    EXPECT_EQ(c.GetEngine().CurrentSceneName(), "Test");
    EXPECT_NE(c.GetScene().Find("Keeper"), nullptr);
    EXPECT_TRUE(c.Logs().Contains(LogLevel::Error, "No scene named \"NoSuchScene\""));
    // Three loads failed, two of "Broken" and one of an unknown name, with one error each.
    EXPECT_EQ(c.Logs().Count(LogLevel::Error), 3u);
}

struct Caller : Component {
    // Static, so it can still be read once the component has gone with its scene; each use must
    // reset it.
    static inline int calls = 0;
    void Ping() { ++calls; }
    static void Describe(ClassInfo<Caller>& d) { d.Operation("Ping", &Caller::Ping); }
};

TEST(SceneLoading, UnloadDropsThePendingCallsOfTheOldScene) {
    test::SceneTestContext c;
    ComponentRegistry::Instance().Register<Caller>("Caller");
    Caller::calls = 0;
    auto& caller = c.Create("A").AddComponent<Caller>();
    // Due at 0.5 s, but the scene changes first; the 1 s simulated afterwards would have reached
    // it.
    caller.Invoke("Ping", 0.5f);
    c.GetEngine().RegisterSceneBuilder("Other", [](Scene&) { return Status{}; });
    ASSERT_TRUE(c.GetEngine().LoadScene("Other"));
    c.Simulate(1.0f);
    EXPECT_EQ(Caller::calls, 0);
}

}  // namespace
}  // namespace bw
