/*
 * Enters the camera components in the shared ComponentRegistry, once per process, after
 * registering the platform modules they depend on.
 */
#include "pet/PetCamerasModule.h"

#include "pet/AlignObjectToCameraPoint.h"
#include "pet/CameraSwitch.h"
#include "pet/DragMouseOrbit.h"
#include "pet/DragMouseOrbitX.h"
#include "pet/FaceCamera.h"
#include "pet/FollowPlayer.h"
#include "pet/ICCameraController.h"
#include "platform/camera/CameraModule.h"
#include "platform/core/ClassInfo.h"
#include "platform/graphics/GraphicsModule.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsModule.h"

namespace bw {

void RegisterPetCamerasModule() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls below, so that a module that led back here would return at once instead
    // of registering everything again.
    registered = true;
    RegisterCameraModule();
    RegisterGraphicsModule();
    RegisterInputModule();
    RegisterPhysicsModule();
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // The string is the key that ComponentRegistry::Find takes, so it must match the name used by
    // those who look the class up.
    registry.Register<ICCameraController>("ICCameraController");
    registry.Register<DragMouseOrbit>("DragMouseOrbit");
    registry.Register<DragMouseOrbitX>("DragMouseOrbitX");
    registry.Register<CameraSwitch>("CameraSwitch");
    registry.Register<AlignObjectToCameraPoint>("AlignObjectToCameraPoint");
    registry.Register<FollowPlayer>("FollowPlayer");
    registry.Register<FaceCamera>("FaceCamera");
}

}  // namespace bw
