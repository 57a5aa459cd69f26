#pragma once

namespace bw {

// Registers FollowCamera and VirtualCamera and the camera rig's statics reset. Idempotent. The game adds the
// director itself, before the graphics service: engine.AddSubsystem<CameraDirector>().
void RegisterCameraModule();

}  // namespace bw
