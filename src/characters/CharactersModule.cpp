/*
 * Makes the character components known to the shared ComponentRegistry, each under a string name.
 * The modules they build on are registered first, and a static flag lets the work happen once
 * however often the function is called.
 */
#include "characters/CharactersModule.h"

#include "characters/BoyBehavior.h"
#include "characters/BoyClassroomBehavior.h"
#include "characters/DadBehavior.h"
#include "characters/DogWalkBehavior.h"
#include "characters/Emoticon.h"
#include "characters/EmotionHandler.h"
#include "characters/EmotionTrigger.h"
#include "characters/GardenerBehavior.h"
#include "characters/GirlBehavior.h"
#include "characters/GolfBall.h"
#include "characters/MomBehavior.h"
#include "characters/MoveToPointBehavior.h"
#include "characters/RemoveItemBehavior.h"
#include "characters/SkateGirlBehavior.h"
#include "interactions/InteractionsModule.h"
#include "interactions/MoveInteractionsModule.h"
#include "interactions/ObjectEffectInteractionsModule.h"
#include "platform/core/Statics.h"
#include "platform/graphics/GraphicsModule.h"

namespace bw {

void RegisterCharactersModule() {
    // Set before any other module is called, so a call that came back here from one of them would
    // return at once instead of registering everything twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // People walk paths, send dogs off with the move kind, are pawed through the emote kind and carry bodies,
    // sounds, animators and 3D texts.
    RegisterInteractionsModule();
    RegisterMoveInteractionsModule();
    RegisterObjectEffectInteractionsModule();
    RegisterGraphicsModule();
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // Each string repeats its class name. A new character component needs its own line here, as
    // nothing collects the classes automatically.
    registry.Register<BoyBehavior>("BoyBehavior");
    registry.Register<GirlBehavior>("GirlBehavior");
    registry.Register<MomBehavior>("MomBehavior");
    registry.Register<DadBehavior>("DadBehavior");
    registry.Register<GolfBall>("GolfBall");
    registry.Register<GardenerBehavior>("GardenerBehavior");
    registry.Register<SkateGirlBehavior>("SkateGirlBehavior");
    registry.Register<BoyClassroomBehavior>("BoyClassroomBehavior");
    registry.Register<DogWalkBehavior>("DogWalkBehavior");
    registry.Register<MoveToPointBehavior>("MoveToPointBehavior");
    registry.Register<RemoveItemBehavior>("RemoveItemBehavior");
    registry.Register<EmotionTrigger>("EmotionTrigger");
    registry.Register<EmotionHandler>("EmotionHandler");
    registry.Register<Emoticon>("Emoticon");
    // Hands over the function itself, to be run at a reset and not now. The flag above also keeps
    // it from being added twice.
    Statics::RegisterReset(&EmotionHandler::ResetStatics);
}

}  // namespace bw
