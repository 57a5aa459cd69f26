/*
 * Owns one engine per test, with an empty scene loaded at construction, and advances it by hand.
 * Simulate turns seconds into a frame count for Step, which runs frames of a fixed length.
 */
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bw::test {

SceneTestContext::SceneTestContext(EngineOptions options) {
    Log::SetEcho(false);
    mEngine = std::make_unique<Engine>(options);
    mEngine->RegisterSceneBuilder("Test", [](Scene&) { return Status{}; });
    const Status loaded = mEngine->LoadSceneNow("Test");
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
}

SceneTestContext::~SceneTestContext() {
    // Destroyed before the echo returns, so what the engine logs on its way out is not echoed.
    mEngine.reset();
    Log::SetEcho(true);
}

SceneObject& SceneTestContext::Create(std::string name, SceneObject* parent) {
    return GetScene().CreateObject(std::move(name), parent);
}

SceneObject& SceneTestContext::Find(std::string_view name) {
    SceneObject* found = GetScene().Find(name, true);
    if (!found) {
        ADD_FAILURE() << "no object named " << name;
        // The test has failed already; hand back a stand-in so the rest of it cannot crash.
        return Create("<missing " + std::string(name) + ">");
    }
    return *found;
}

void SceneTestContext::Place(std::string_view name, const glm::vec3& position) {
    Find(name).GetTransform().SetPosition(position);
}

void SceneTestContext::Step(int frames) {
    for (int i = 0; i < frames; ++i) mEngine->RunFrame(mFrameSeconds);
}

void SceneTestContext::Simulate(float seconds) {
    // Rounds up to whole frames; the small subtraction stops float error from adding one. At 1/60
    // s, 1.0 gives 60 frames and 0.02 (1.2 frames) gives 2.
    const int frames = static_cast<int>(std::ceil(seconds / mFrameSeconds - 1e-4f));
    Step(frames);
}

}  // namespace bw::test
