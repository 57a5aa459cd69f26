/*
 * Loads StartSceneName in the background from a routine started in OnStart, refreshing the label
 * once per frame until the load is done. A missing scene or a failed load is logged and ends the
 * routine.
 */
#include "level/Loading.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace bw {

std::string Loading::LabelText(float progress) {
    if (progress >= cPercentUntil) return "Loading...";
    // The cast truncates, so 0.456 shows as 45%.
    return "Loading... " + std::to_string(static_cast<int>(progress * 100.0f)) + "%";
}

void Loading::OnStart() { StartRoutine(LoadStartScene()); }

Routine Loading::LoadStartScene() {
    Engine& engine = GetEngine();
    const std::string scene(StartSceneName);
    if (!engine.HasScene(scene)) {
        Log::Error("Loading: there is no scene named \"" + scene + "\" to go on to");
        co_return;
    }
    std::shared_ptr<LoadOperation> load = engine.LoadSceneInBackground(scene);
    while (!load->IsDone()) {
        // Fetched anew each frame, since the label may be unset or go away while the routine
        // waits.
        if (Text* label = LoadLevelLabel.Get()) label->SetText(LabelText(load->Progress()));
        co_await NextFrame{};
    }
    if (load->Failed()) Log::Error("Loading: the scene \"" + scene + "\" could not be loaded");
}

void Loading::Describe(ClassInfo<Loading>& c) { c.Field("LoadLevelLabel", &Loading::LoadLevelLabel); }

}  // namespace bw
