/*
 * Adds the tutorial's component types to the registry once the level module is registered. The
 * flag is raised before that work starts, so even a call back into this function would return at
 * once.
 */
#include "modes/ModesModule.h"

#include "level/LevelModule.h"
#include "modes/TutorialGame.h"
#include "modes/TutorialTimer.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Statics.h"

namespace bw {

void RegisterModesModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterLevelModule();
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<TutorialGame>("TutorialGame");
    registry.Register<TutorialTimer>("TutorialTimer");
    Statics::RegisterReset(&TutorialGame::ResetStatics);
}

}  // namespace bw
