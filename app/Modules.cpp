#include "Modules.h"

#include "Blinker.h"
#include "Hopper.h"
#include "Mover.h"
#include "Spinner.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"

// Each BW_APP_HAS_* is set by app/CMakeLists.txt when that library is part of the build.
#if defined(BW_APP_HAS_TWEEN)
#include "platform/tween/TweenModule.h"
#include "platform/tween/TweenSystem.h"
#endif
#if defined(BW_APP_HAS_ANIM)
#include "platform/anim/AnimModule.h"
#include "platform/anim/AnimationSystem.h"
#endif
#if defined(BW_APP_HAS_SCENE)
#include "platform/scene/SceneModule.h"
#endif
#if defined(BW_APP_HAS_PHYSICS) && __has_include("platform/physics/PhysicsWorld.h")
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#define BW_APP_PHYSICS 1
#endif

namespace bw {

void RegisterModules() {
    RegisterInputModule();
#if defined(BW_APP_HAS_SCENE)
    RegisterSceneModule();
#endif
#if defined(BW_APP_HAS_TWEEN)
    RegisterTweenModule();
#endif
#if defined(BW_APP_HAS_ANIM)
    RegisterAnimModule();
#endif
#if defined(BW_APP_PHYSICS)
    RegisterPhysicsModule();
#endif
    auto& registry = ComponentRegistry::Instance();
    registry.Register<Spinner>("Spinner");
    registry.Register<Mover>("Mover");
    registry.Register<Blinker>("Blinker");
    registry.Register<Hopper>("Hopper");
}

void InstallServices(Engine& engine) {
    engine.AddSubsystem<Input>();
#if defined(BW_APP_PHYSICS)
    engine.AddSubsystem<PhysicsWorld>();
#endif
#if defined(BW_APP_HAS_TWEEN)
    engine.AddSubsystem<TweenSystem>();
#endif
#if defined(BW_APP_HAS_ANIM)
    engine.AddSubsystem<AnimationSystem>();
#endif
#if defined(BW_APP_HAS_SCENE)
    InstallContentScenes(engine);
#endif
}

}  // namespace bw
