/*
 * Makes the camera rig components creatable by name, once per process, after making sure the
 * graphics module is registered.
 */
#include "platform/camera/CameraModule.h"

#include "platform/camera/CameraDirector.h"
#include "platform/camera/CameraShake.h"
#include "platform/camera/FollowCamera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Statics.h"
#include "platform/graphics/GraphicsModule.h"

namespace bw {

void RegisterCameraModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterGraphicsModule();
    auto& registry = ComponentRegistry::Instance();
    registry.Register<FollowCamera>("FollowCamera");
    registry.Register<CameraShake>("CameraShake");
    registry.Register<VirtualCamera>("VirtualCamera");
    // A reset restarts the virtual cameras' activation order and lets the missing-director warning
    // be logged again.
    Statics::RegisterReset([] {
        VirtualCamera::ResetOrder();
        CameraDirector::ResetWarning();
    });
}

}  // namespace bw
