/*
 * Makes a group of component classes known to the registry under fixed names. One guarded function
 * first registers the modules whose components these kinds work with, then adds the kinds one by
 * one. The header of each kind is included because its class is a template argument here. The item
 * exchange kinds are added by RegisterItemExchangeInteractionsModule instead, which calls this
 * function first.
 */
#include "interactions/InteractionsModule.h"

#include "interactions/AnimationRandomStart.h"
#include "interactions/BarrelExploder.h"
#include "interactions/Bounce.h"
#include "interactions/BounceUpDown.h"
#include "interactions/CheckRigidBody.h"
#include "interactions/ColliderInteractionTrigger.h"
#include "interactions/CornCollider.h"
#include "interactions/EnableProps.h"
#include "interactions/ExplodeCollide.h"
#include "interactions/ItemCollision.h"
#include "interactions/ItemInteract.h"
#include "interactions/ParticleDelayStart.h"
#include "interactions/RandomShake.h"
#include "interactions/RemoveInSeconds.h"
#include "interactions/RepeatSpin.h"
#include "interactions/SimpleInteraction.h"
#include "interactions/SplineAnimator.h"
#include "interactions/StopAnimation.h"
#include "interactions/TransformPop.h"
#include "interactions/TriggerEnable.h"
#include "interactions/WinItemInteraction.h"
#include "level/LevelModule.h"
#include "platform/anim/AnimModule.h"
#include "platform/audio/AudioModule.h"
#include "platform/camera/CameraModule.h"
#include "platform/core/ClassInfo.h"
#include "platform/effects/EffectsModule.h"
#include "platform/paths/PathsModule.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/tween/TweenModule.h"

namespace bw {

void RegisterInteractionsModule() {
    static bool registered = false;
    // More than one module may ask for this one, so later calls return here. The flag is a plain
    // bool without a lock, which expects calls from one thread at a time.
    if (registered) return;
    // Set before the other modules are called, so a registration that leads back here ends at once
    // instead of recursing.
    registered = true;
    // Scene data for these kinds names the level controller, bodies, sounds, curves, tweens and effects.
    RegisterLevelModule();
    RegisterPhysicsModule();
    RegisterAudioModule();
    RegisterCameraModule();
    RegisterPathsModule();
    RegisterTweenModule();
    RegisterEffectsModule();
    RegisterAnimModule();
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // The string is the registered name and is separate from the C++ name: renaming a class does
    // not change it, and it must stay as it is for data that uses it. A new kind needs its header
    // included and a line here.
    registry.Register<AnimationRandomStart>("AnimationRandomStart");
    registry.Register<BarrelExploder>("BarrelExploder");
    registry.Register<Bounce>("Bounce");
    registry.Register<BounceUpDown>("BounceUpDown");
    registry.Register<CheckRigidBody>("CheckRigidBody");
    registry.Register<ColliderInteractionTrigger>("ColliderInteractionTrigger");
    registry.Register<CornCollider>("CornCollider");
    registry.Register<EnableProps>("EnableProps");
    registry.Register<ExplodeCollide>("ExplodeCollide");
    registry.Register<ItemCollision>("ItemCollision");
    registry.Register<ItemInteract>("ItemInteract");
    registry.Register<ParticleDelayStart>("ParticleDelayStart");
    registry.Register<RandomShake>("RandomShake");
    registry.Register<RemoveInSeconds>("RemoveInSeconds");
    registry.Register<RepeatSpin>("RepeatSpin");
    registry.Register<SimpleInteraction>("SimpleInteraction");
    registry.Register<SplineAnimator>("SplineAnimator");
    registry.Register<StopAnimation>("StopAnimation");
    registry.Register<TransformPop>("TransformPop");
    registry.Register<TriggerEnable>("TriggerEnable");
    registry.Register<WinItemInteraction>("WinItemInteraction");
}

}  // namespace bw
