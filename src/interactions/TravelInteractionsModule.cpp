/*
 * Makes the travel component kinds known to the component registry, once per process. The modules
 * they build on are registered first, then each kind is added under its class name.
 */
#include "interactions/TravelInteractionsModule.h"

#include "interactions/CorvaneSplineInteraction.h"
#include "interactions/DisembarkCollider.h"
#include "interactions/DriveObjectInteraction.h"
#include "interactions/DriveToObjectInteraction.h"
#include "interactions/InteractionsModule.h"
#include "interactions/RideObjectInteraction.h"
#include "platform/anim/AnimModule.h"
#include "platform/core/ClassInfo.h"
#include "platform/input/InputModule.h"
#include "platform/paths/PathsModule.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/UiModule.h"

namespace bw {

void RegisterTravelInteractionsModule() {
    static bool registered = false;
    if (registered) return;
    // Set before the other modules are called, so a call that came back here during registration
    // would return at once instead of recursing.
    registered = true;
    RegisterInteractionsModule();
    RegisterPhysicsModule();
    RegisterPathsModule();
    RegisterTweenModule();
    RegisterAnimModule();
    RegisterInputModule();
    RegisterUiModule();
    // A new travel kind belongs in this list, after the module calls above, so that what it
    // depends on is already registered.
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<RideObjectInteraction>("RideObjectInteraction");
    registry.Register<CorvaneSplineInteraction>("CorvaneSplineInteraction");
    registry.Register<DriveObjectInteraction>("DriveObjectInteraction");
    registry.Register<DriveToObjectInteraction>("DriveToObjectInteraction");
    registry.Register<DisembarkCollider>("DisembarkCollider");
}

}  // namespace bw
