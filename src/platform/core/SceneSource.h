#pragma once

#include "platform/core/Result.h"

#include <string>
#include <string_view>

namespace bw {

class Scene;

// Where scenes come from by name: content files, or builders registered by tests.
class SceneSource {
  public:
    virtual ~SceneSource() = default;
    virtual bool Has(std::string_view name) const = 0;
    // Fills a scene that is not live yet; on failure the scene is thrown away and the error says what and where.
    virtual Status Populate(Scene& scene, std::string_view name) = 0;
};

// A scene load in progress: progress 0..1, done once the switch has happened.
class LoadOperation {
  public:
    float Progress() const { return mProgress; }
    bool IsDone() const { return mDone; }
    bool Failed() const { return mFailed; }
    const std::string& SceneName() const { return mSceneName; }

  private:
    friend class Engine;
    std::string mSceneName;
    float mProgress = 0;
    bool mDone = false;
    bool mFailed = false;
};

}  // namespace bw
