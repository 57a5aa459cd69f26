#pragma once

#include "platform/core/Subsystem.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace bw {

// The scenes a run has entered, in order: the first scene and every switch after it (a reload of the same scene
// counts as a new entry). `frame` is the number of frames run before the scene went live, so the scene's first
// frame is frame + 1. Add it to the engine before the first scene loads.
class SceneTrail : public Subsystem {
  public:
    struct Entry {
        std::string scene;
        int frame = 0;
        double gameTime = 0;
    };
    using Listener = std::function<void(const Entry&)>;

    explicit SceneTrail(Engine& engine, Listener listener = {}) : mEngine(engine), mListener(std::move(listener)) {}

    void SceneLoaded(Scene& scene) override;

    const std::vector<Entry>& Entries() const { return mEntries; }
    // The report's "scenes": [{"scene": NAME, "frame": N}, ...].
    nlohmann::json Report() const;

  private:
    Engine& mEngine;
    Listener mListener;
    std::vector<Entry> mEntries;
};

}  // namespace bw
