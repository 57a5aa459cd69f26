#include "frontend/FrontendModule.h"

#include "frontend/StartUI.h"
#include "frontend/WearItems.h"
#include "platform/core/Statics.h"

namespace bw {

void RegisterFrontendModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Instance().Register<WearItems>("WearItems");
    Statics::RegisterReset(&StartUI::ResetStatics);
    Statics::RegisterReset(&WearItems::ResetStatics);
}

}  // namespace bw
