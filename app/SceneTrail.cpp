#include "SceneTrail.h"

#include "ReportFields.h"

#include "platform/core/Engine.h"

namespace bw {

void SceneTrail::SceneUnloading(Scene& /*scene*/) {
    // Before the first entry the engine is leaving its empty start-up scene, which the run never entered.
    if (mClosed || mEntries.empty()) return;
    ReportFields::KeepLeaving(mKept, mEngine);
}

void SceneTrail::SceneLoaded(Scene& scene) {
    Time& time = mEngine.GetTime();
    mEntries.push_back(Entry{scene.Name(), static_cast<int>(time.FrameCount()), time.GameTime()});
    if (mListener) mListener(mEntries.back());
}

nlohmann::json SceneTrail::Report() const {
    nlohmann::json scenes = nlohmann::json::array();
    for (const Entry& entry : mEntries) scenes.push_back({{"scene", entry.scene}, {"frame", entry.frame}});
    return scenes;
}

}  // namespace bw
