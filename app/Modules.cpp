#include "Modules.h"

#include "Blinker.h"
#include "Hopper.h"
#include "Mover.h"
#include "Spinner.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/store/StoreCommitter.h"

// Each BW_APP_HAS_* is set by app/CMakeLists.txt when that library is part of the build.
#if defined(BW_APP_HAS_SCENE)
#include "platform/scene/SceneModule.h"
#endif
#if defined(BW_APP_HAS_UI)
#include "platform/ui/UISystem.h"
#include "platform/ui/UiModule.h"
#endif
#if defined(BW_APP_HAS_PHYSICS)
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#endif
#if defined(BW_APP_HAS_NAV)
#include "platform/nav/NavMeshSystem.h"
#include "platform/nav/NavModule.h"
#endif
#if defined(BW_APP_HAS_TWEEN)
#include "platform/tween/TweenModule.h"
#include "platform/tween/TweenSystem.h"
#endif
#if defined(BW_APP_HAS_ANIM)
#include "platform/anim/AnimModule.h"
#include "platform/anim/AnimationSystem.h"
#endif
#if defined(BW_APP_HAS_CAMERA)
#include "platform/camera/CameraDirector.h"
#include "platform/camera/CameraModule.h"
#include "platform/camera/VirtualCamera.h"  // CameraDirector.h needs it complete
#endif
#if defined(BW_APP_HAS_GRAPHICS)
#include "platform/graphics/GraphicsModule.h"
#include "platform/graphics/GraphicsSystem.h"
#endif
#if defined(BW_APP_HAS_AUDIO)
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioModule.h"
#endif
#if defined(BW_APP_HAS_PATHS)
#include "platform/paths/PathsModule.h"
#endif
#if defined(BW_APP_HAS_EFFECTS)
#include "platform/effects/EffectsModule.h"
#endif
#if defined(BW_APP_HAS_SERVICES)
#include "platform/services/PlatformServicesModule.h"
#endif

namespace bw {

void RegisterModules() {
    RegisterInputModule();
#if defined(BW_APP_HAS_SCENE)
    RegisterSceneModule();
#endif
#if defined(BW_APP_HAS_UI)
    RegisterUiModule();
#endif
#if defined(BW_APP_HAS_PHYSICS)
    RegisterPhysicsModule();
#endif
#if defined(BW_APP_HAS_NAV)
    RegisterNavModule();
#endif
#if defined(BW_APP_HAS_TWEEN)
    RegisterTweenModule();
#endif
#if defined(BW_APP_HAS_ANIM)
    RegisterAnimModule();
#endif
#if defined(BW_APP_HAS_CAMERA)
    RegisterCameraModule();
#endif
#if defined(BW_APP_HAS_GRAPHICS)
    RegisterGraphicsModule();
#endif
#if defined(BW_APP_HAS_AUDIO)
    RegisterAudioModule();
#endif
#if defined(BW_APP_HAS_PATHS)
    RegisterPathsModule();
#endif
#if defined(BW_APP_HAS_EFFECTS)
    RegisterEffectsModule();
#endif
#if defined(BW_APP_HAS_SERVICES)
    RegisterPlatformServicesModule();
#endif
    auto& registry = ComponentRegistry::Instance();
    registry.Register<Spinner>("Spinner");
    registry.Register<Mover>("Mover");
    registry.Register<Blinker>("Blinker");
    registry.Register<Hopper>("Hopper");
}

// Hooks run in the order added: input first (the UI reads this frame's pointers), the camera director before
// graphics takes its snapshot. Graphics and audio here are the headless models; no window or device is opened.
void InstallServices(Engine& engine) {
    engine.AddSubsystem<Input>();
#if defined(BW_APP_HAS_UI)
    UISystem::AddTo(engine);
#endif
#if defined(BW_APP_HAS_PHYSICS)
    engine.AddSubsystem<PhysicsWorld>();
#endif
#if defined(BW_APP_HAS_NAV)
    engine.AddSubsystem<NavMeshSystem>();
#endif
#if defined(BW_APP_HAS_TWEEN)
    engine.AddSubsystem<TweenSystem>();
#endif
#if defined(BW_APP_HAS_ANIM)
    engine.AddSubsystem<AnimationSystem>();
#endif
#if defined(BW_APP_HAS_CAMERA)
    engine.AddSubsystem<CameraDirector>();
#endif
#if defined(BW_APP_HAS_GRAPHICS)
    engine.AddSubsystem<GraphicsSystem>();
#endif
#if defined(BW_APP_HAS_AUDIO)
    engine.AddSubsystem<AudioMixer>();
#endif
#if defined(BW_APP_HAS_SCENE)
    InstallContentScenes(engine);
#endif
    // Last, so values written by any other service's end of frame are in the same commit.
    engine.AddSubsystem<StoreCommitter>();
}

}  // namespace bw
