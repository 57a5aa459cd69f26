#include "interactions/InteractionsModule.h"

#include "interactions/Interaction.h"
#include "interactions/ItemInteract.h"
#include "level/LevelModule.h"
#include "platform/core/ClassInfo.h"

namespace bw {

void RegisterInteractionsModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterLevelModule();
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<ItemInteract>("ItemInteract");
}

}  // namespace bw
