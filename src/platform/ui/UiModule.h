#pragma once

namespace bw {

// Registers the UI's component classes (Canvas, UIRect, Text, Image, Button, Toggle, ToggleGroup, InputField,
// ScrollRect, Outline), the presser that lets `press NAME` work UI controls, and the reset of the canvas's
// default screen size. Idempotent. The service is added separately: UISystem::AddTo(engine).
void RegisterUiModule();

}  // namespace bw
