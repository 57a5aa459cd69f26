#pragma once

#include "SceneTestComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/ContentSceneSource.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneModule.h"

#include <filesystem>
#include <memory>
#include <string>

namespace bw::scenetest {

// A fresh engine whose scenes come from a content folder (the test data by default), every log line captured.
class SceneFixture {
  public:
    explicit SceneFixture(std::filesystem::path root = BW_SCENE_TEST_CONTENT) {
        RegisterSceneTestComponents();
        RegisterSceneModule();
        Events().clear();
        mEngine = std::make_unique<Engine>();
        mEngine->SetSceneSource(std::make_unique<ContentSceneSource>(std::move(root)));
    }
    ~SceneFixture() {
        mEngine.reset();
        Events().clear();
    }

    Engine& GetEngine() { return *mEngine; }
    Scene& GetScene() { return mEngine->CurrentScene(); }
    LogCapture& Logs() { return mLog; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) mEngine->RunFrame(1.0f / 60.0f);
    }
    // The object by exact name, active or not, in the current scene.
    SceneObject* Find(std::string_view name) { return GetScene().Find(name, true); }

  private:
    LogCapture mLog;
    std::unique_ptr<Engine> mEngine;
};

}  // namespace bw::scenetest
