/*
 * Makes seven movement and camera classes known to the component registry by name. The first call
 * registers the framework and platform modules and then the classes; later calls do nothing.
 */
#include "interactions/MoveInteractionsModule.h"

#include "interactions/ClimbObjectInteraction.h"
#include "interactions/FollowYouInteraction.h"
#include "interactions/InteractionsModule.h"
#include "interactions/JumpInteraction.h"
#include "interactions/MoveCameraInteraction.h"
#include "interactions/MoveToMultiPointInteraction.h"
#include "interactions/MoveToPointInteraction.h"
#include "interactions/StopFollowingCollider.h"
#include "platform/anim/AnimModule.h"
#include "platform/audio/AudioModule.h"
#include "platform/camera/CameraModule.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/UiModule.h"

namespace bw {

void RegisterMoveInteractionsModule() {
    static bool registered = false;
    if (registered) return;
    // Set before the other modules are called, so a call that comes back here from one of them
    // returns at once instead of recursing.
    registered = true;
    // The framework and platform modules come first, so what the kinds build on, such as the
    // Interaction base they name in Describe, is registered before them.
    RegisterInteractionsModule();
    RegisterPhysicsModule();
    RegisterTweenModule();
    RegisterAnimModule();
    RegisterAudioModule();
    RegisterCameraModule();
    RegisterUiModule();

    ComponentRegistry& registry = ComponentRegistry::Instance();
    // The string is the key for ComponentRegistry::Find, which MoveSupport::FindComponentByType
    // and CallPartner use. Renaming a class here therefore also means changing the code that looks
    // it up by its old name.
    registry.Register<ClimbObjectInteraction>("ClimbObjectInteraction");
    registry.Register<MoveToPointInteraction>("MoveToPointInteraction");
    registry.Register<MoveToMultiPointInteraction>("MoveToMultiPointInteraction");
    registry.Register<FollowYouInteraction>("FollowYouInteraction");
    registry.Register<StopFollowingCollider>("StopFollowingCollider");
    registry.Register<JumpInteraction>("JumpInteraction");
    registry.Register<MoveCameraInteraction>("MoveCameraInteraction");
}

}  // namespace bw
