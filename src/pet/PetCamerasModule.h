#pragma once

namespace bw {

// Registers the game's camera pieces (ICCameraController, DragMouseOrbit, DragMouseOrbitX, CameraSwitch,
// AlignObjectToCameraPoint, FollowPlayer, FaceCamera) and the camera, input and physics modules they build on.
// Idempotent.
void RegisterPetCamerasModule();

}  // namespace bw
