#pragma once

namespace bw {

// Registers the input library's component classes (VirtualJoystick, TouchButton) and the resets of its
// statics (the package switch, the joystick's event lists). Idempotent. The engine's Input service is added
// separately: engine.AddSubsystem<Input>().
void RegisterInputModule();

}  // namespace bw
