/*
 * Registers both components by name and the reset of LeaderboardServices' statics; a static flag
 * makes later calls return at once, so nothing is registered twice.
 */
#include "services/ServicesModule.h"

#include "platform/core/Statics.h"
#include "services/Leaderboard.h"
#include "services/LeaderboardServices.h"

namespace bw {

void RegisterServicesModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<LeaderboardServices>("LeaderboardServices");
    registry.Register<Leaderboard>("Leaderboard");
    Statics::RegisterReset(&LeaderboardServices::ResetStatics);
}

}  // namespace bw
