/*
 * Enters the pet's components in the shared ComponentRegistry, once per process, after the modules
 * they depend on.
 */
#include "pet/PetModule.h"

#include "interactions/InteractionsModule.h"
#include "level/LevelModule.h"
#include "pet/HandleObjectAction.h"
#include "pet/JoystickEventAnimator.h"
#include "pet/RigidbodyFPSController.h"
#include "platform/anim/AnimModule.h"
#include "platform/core/ClassInfo.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsModule.h"

namespace bw {

void RegisterPetModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterLevelModule();
    RegisterInteractionsModule();
    RegisterPhysicsModule();
    RegisterInputModule();
    // Other modules may have registered this one already; its own static flag makes the repeated
    // call harmless.
    RegisterAnimModule();
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // Lookups by type name use this string, so renaming the C++ class alone does not change it.
    registry.Register<JoystickEventAnimator>("JoystickEventAnimator");
    registry.Register<RigidbodyFPSController>("RigidbodyFPSController");
    registry.Register<HandleObjectAction>("HandleObjectAction");
}

}  // namespace bw
