/*
 * Makes nineteen object-effect classes known to the component registry by name. The first call
 * registers the interaction framework and the platform modules, then the classes themselves; a
 * static flag turns later calls into no-ops. Nothing is created here: the calls only fill the
 * shared registry, so this has to run before these classes are looked up by name.
 */
#include "interactions/ObjectEffectInteractionsModule.h"

#include "interactions/AnimalFriendUnlockInteraction.h"
#include "interactions/AnimationInteraction.h"
#include "interactions/BuildSandCastleInteraction.h"
#include "interactions/ChangeTextInteraction.h"
#include "interactions/CoffeeInteraction.h"
#include "interactions/DisableScriptInteraction.h"
#include "interactions/DominoObjectInteraction.h"
#include "interactions/DrunkInteraction.h"
#include "interactions/EmoteInteraction.h"
#include "interactions/EnableObjectInteraction.h"
#include "interactions/FireExtinguisherInteraction.h"
#include "interactions/InteractionsModule.h"
#include "interactions/ParticleInteraction.h"
#include "interactions/PopupItemInteraction.h"
#include "interactions/PushInteraction.h"
#include "interactions/ScaleInteraction.h"
#include "interactions/ShaderPropertyInteraction.h"
#include "interactions/StartFireInteraction.h"
#include "interactions/ToyRocketInteraction.h"
#include "interactions/TurnObjectInteraction.h"
#include "platform/anim/AnimModule.h"
#include "platform/audio/AudioModule.h"
#include "platform/effects/EffectsModule.h"
#include "platform/graphics/GraphicsModule.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/services/PlatformServicesModule.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/UiModule.h"

namespace bw {

void RegisterObjectEffectInteractionsModule() {
    // Keeps its value between calls, which is what makes a repeated call harmless.
    static bool registered = false;
    if (registered) return;
    // Set before the modules below are called, so if one of them leads back here the inner call
    // returns at once and the outer one finishes the work.
    registered = true;
    // The framework and platform parts come before the kinds, because a kind's Describe can name
    // them: ParticleInteraction, for one, declares Interaction as its base. Keep new module calls
    // in this block, above the first class.
    RegisterInteractionsModule();
    RegisterPhysicsModule();
    RegisterTweenModule();
    RegisterAnimModule();
    RegisterAudioModule();
    RegisterEffectsModule();
    RegisterGraphicsModule();
    RegisterUiModule();
    RegisterPlatformServicesModule();

    // This is the same registry instance that MoveSupport::FindComponentByType and CallPartner
    // search, so the names below share one set with those of the other modules.
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // The template argument gives the class and the string the name it is found by. A new kind
    // needs both its header above and a line here; without the line, a lookup by name does not
    // find it through this module.
    registry.Register<PushInteraction>("PushInteraction");
    registry.Register<PopupItemInteraction>("PopupItemInteraction");
    registry.Register<FireExtinguisherInteraction>("FireExtinguisherInteraction");
    registry.Register<ToyRocketInteraction>("ToyRocketInteraction");
    registry.Register<StartFireInteraction>("StartFireInteraction");
    registry.Register<ScaleInteraction>("ScaleInteraction");
    registry.Register<TurnObjectInteraction>("TurnObjectInteraction");
    registry.Register<DominoObjectInteraction>("DominoObjectInteraction");
    registry.Register<ShaderPropertyInteraction>("ShaderPropertyInteraction");
    registry.Register<AnimationInteraction>("AnimationInteraction");
    registry.Register<ParticleInteraction>("ParticleInteraction");
    registry.Register<EnableObjectInteraction>("EnableObjectInteraction");
    registry.Register<DisableScriptInteraction>("DisableScriptInteraction");
    registry.Register<ChangeTextInteraction>("ChangeTextInteraction");
    registry.Register<DrunkInteraction>("DrunkInteraction");
    registry.Register<CoffeeInteraction>("CoffeeInteraction");
    registry.Register<EmoteInteraction>("EmoteInteraction");
    registry.Register<BuildSandCastleInteraction>("BuildSandCastleInteraction");
    registry.Register<AnimalFriendUnlockInteraction>("AnimalFriendUnlockInteraction");
}

}  // namespace bw
