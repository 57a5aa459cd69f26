/*
 * Hands the reset functions of analytics, remote settings and app paths to the statics registry,
 * once per process.
 */
#include "platform/services/PlatformServicesModule.h"

#include "platform/core/Statics.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppPaths.h"
#include "platform/services/RemoteSettings.h"

namespace bw {

void RegisterPlatformServicesModule() {
    static bool registered = false;
    if (registered) return;
    // No reset clears this flag, so the registrations last for the whole process.
    registered = true;
    Statics::RegisterReset(&Analytics::ResetStatics);
    Statics::RegisterReset(&RemoteSettings::ResetStatics);
    Statics::RegisterReset(&AppPaths::ResetStatics);
}

}  // namespace bw
