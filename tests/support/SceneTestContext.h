#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace bw::test {

// A fresh run per test: an engine with a seeded random, statics reset, every log line captured, and an empty
// live scene to build objects in. Frames are 60 Hz unless a test says otherwise.
class SceneTestContext {
  public:
    explicit SceneTestContext(EngineOptions options = {});
    ~SceneTestContext();
    SceneTestContext(const SceneTestContext&) = delete;
    SceneTestContext& operator=(const SceneTestContext&) = delete;

    Engine& GetEngine() { return *mEngine; }
    Scene& GetScene() { return mEngine->CurrentScene(); }
    Time& GetTime() { return mEngine->GetTime(); }
    LogCapture& Logs() { return mLog; }

    SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    // The object by exact name, active or not; fails the test when there is none.
    SceneObject& Find(std::string_view name);
    void Place(std::string_view name, const glm::vec3& position);

    void Step(int frames = 1);
    void Simulate(float seconds);
    float FrameSeconds() const { return mFrameSeconds; }
    void SetFrameSeconds(float seconds) { mFrameSeconds = seconds; }

  private:
    LogCapture mLog;
    std::unique_ptr<Engine> mEngine;
    float mFrameSeconds = 1.0f / 60.0f;
};

}  // namespace bw::test
