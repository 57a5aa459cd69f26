#pragma once

#include "platform/core/Subsystem.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace bw {

// The scenes a run has entered, in order: the first scene and every switch after it (a reload of the same scene
// counts as a new entry). `frame` is the number of frames run before the scene went live, so the scene's first
// frame is frame + 1. As the run leaves each scene it keeps what the report's across-scene fields say of it (see
// ReportFields). Add it to the engine before the first scene loads.
class SceneTrail : public Subsystem {
  public:
    struct Entry {
        std::string scene;
        int frame = 0;
        double gameTime = 0;
    };
    using Listener = std::function<void(const Entry&)>;

    explicit SceneTrail(Engine& engine, Listener listener = {}) : mEngine(engine), mListener(std::move(listener)) {}

    void SceneUnloading(Scene& scene) override;
    void SceneLoaded(Scene& scene) override;

    const std::vector<Entry>& Entries() const { return mEntries; }
    // The report's "scenes": [{"scene": NAME, "frame": N}, ...].
    nlohmann::json Report() const;
    // What the across-scene fields gave for each scene left so far ({name: [...]}). Once read, nothing more is
    // kept: the engine's own teardown is no scene of the run.
    const nlohmann::json& TakeKept() {
        mClosed = true;
        return mKept;
    }

  private:
    Engine& mEngine;
    Listener mListener;
    std::vector<Entry> mEntries;
    nlohmann::json mKept = nlohmann::json::object();
    bool mClosed = false;
};

}  // namespace bw
