#include "platform/services/PlatformServicesModule.h"

#include "platform/core/Statics.h"
#include "platform/services/Analytics.h"

namespace bw {

void RegisterPlatformServicesModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Statics::RegisterReset(&Analytics::ResetStatics);
}

}  // namespace bw
