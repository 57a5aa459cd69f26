/*
 * Runs a bare engine, without the test context, from component registration through a scene load
 * to ten frames, checking the frame callback and a delayed call by name.
 */
#include "platform/core/ClassInfo.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace bw {
namespace {
struct Counter : Component {
    int frames = 0;
    int calls = 0;
    float speed = 1;
    void OnFrame() override { ++frames; }
    void Bump() { ++calls; }
    static void Describe(ClassInfo<Counter>& c) {
        c.Field("speed", &Counter::speed);
        c.Operation("Bump", &Counter::Bump);
    }
};
}  // namespace

TEST(EngineSmoke, RunsFramesCallsAndRoutines) {
    ComponentRegistry::Instance().Register<Counter>("Counter");
    Engine engine;
    engine.RegisterSceneBuilder("One", [](Scene& s) {
        s.CreateObject("A").AddComponent<Counter>();
        return Status{};
    });
    ASSERT_TRUE(engine.LoadSceneNow("One"));
    auto* counter = engine.CurrentScene().Find("A")->GetComponent<Counter>();
    counter->Invoke("Bump", 0.1f);
    // Ten frames of 1/60 s make about 0.167 s, past the 0.1 s delay, and the call still comes just
    // once.
    for (int i = 0; i < 10; ++i) engine.RunFrame(1.0f / 60);
    EXPECT_EQ(counter->frames, 10);
    EXPECT_EQ(counter->calls, 1);
}

}  // namespace bw
