#pragma once

namespace bw {

// Registers the pet's component classes (JoystickEventAnimator,
// RigidbodyFPSController, HandleObjectAction) and the modules they build on.
// Idempotent.
void RegisterPetModule();

}  // namespace bw
