/*
 * Polls Input each frame and quits the engine on a back press; without an Input subsystem it does
 * nothing.
 */
#include "level/Quit.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace bw {

void Quit::OnFrame() {
    const Input* input = GetEngine().GetSubsystem<Input>();
    if (!input || !input->BackPressed()) return;
    Log::Info("Quit");
    GetEngine().Quit();
}

void Quit::Describe(ClassInfo<Quit>& /*c*/) {}

}  // namespace bw
