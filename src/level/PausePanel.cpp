#include "level/PausePanel.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"

namespace bw {

void PausePanel::OnEnable() {
    Time& time = GetEngine().GetTime();
    if (!mOpen) mScaleBefore = time.TimeScale() > 0.0f ? time.TimeScale() : 1.0f;
    mOpen = true;
    mOpenedFrame = time.FrameCount();
    time.SetTimeScale(0.0f);
    Log::Info("Paused");
}

void PausePanel::OnFrame() {
    const Input* input = GetEngine().GetSubsystem<Input>();
    // The key that opened the panel is still down in the frame it opened.
    if (!mOpen || !input || GetEngine().GetTime().FrameCount() == mOpenedFrame) return;
    if (input->BackPressed()) Resume();
}

void PausePanel::OnDestroy() {
    // A panel that goes with its scene (home, quit) leaves the time scale to whoever comes next.
    mOpen = false;
}

void PausePanel::Resume() {
    if (!mOpen) return;
    mOpen = false;
    GetEngine().GetTime().SetTimeScale(mScaleBefore);
    Log::Info("Resumed");
    GetScene().Destroy(Object());
}

void PausePanel::Quit() {
    Log::Info("Quit");
    GetEngine().Quit();
}

void PausePanel::Describe(ClassInfo<PausePanel>& c) {
    c.Operation("Resume", &PausePanel::Resume);
    c.Operation("Quit", &PausePanel::Quit);
}

}  // namespace bw
