/*
 * Registers the speech and item hand-over kinds after the modules they build on, the general
 * interactions and the UI; repeated calls do nothing.
 */
#include "interactions/ItemExchangeInteractionsModule.h"

#include "interactions/DropItemInteraction.h"
#include "interactions/GiveItemInteraction.h"
#include "interactions/InteractionsModule.h"
#include "interactions/RecieveItemInteraction.h"
#include "interactions/SpeechInteraction.h"
#include "platform/ui/UiModule.h"

namespace bw {

void RegisterItemExchangeInteractionsModule() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls below, so a module that calls back here returns at once.
    registered = true;
    RegisterInteractionsModule();
    RegisterUiModule();
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<SpeechInteraction>("SpeechInteraction");
    registry.Register<GiveItemInteraction>("GiveItemInteraction");
    registry.Register<RecieveItemInteraction>("RecieveItemInteraction");
    registry.Register<DropItemInteraction>("DropItemInteraction");
}

}  // namespace bw
