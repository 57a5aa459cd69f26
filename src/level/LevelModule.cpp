#include "level/LevelModule.h"

#include "frontend/FrontendModule.h"
#include "level/AchievementHandler.h"
#include "level/BounceClockTimerLevel.h"
#include "level/Coin.h"
#include "level/CoinGemSpawner.h"
#include "level/CoinsManager.h"
#include "level/Diamond.h"
#include "level/Game.h"
#include "level/IAPStoreManager.h"
#include "level/Timer.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Statics.h"
#include "platform/services/PlatformServicesModule.h"
#include "services/LeaderboardServices.h"
#include "services/ServicesModule.h"

namespace bw {

void RegisterLevelModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Game dresses pets through WearItems and reads the start menu's statics.
    RegisterFrontendModule();
    RegisterPlatformServicesModule();
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Game>("Game");
    registry.Register<CoinsManager>("CoinsManager");
    registry.Register<Coin>("Coin");
    registry.Register<Diamond>("Diamond");
    registry.Register<CoinGemSpawner>("CoinGemSpawner");
    registry.Register<IAPStoreManager>("IAPStoreManager");
    registry.Register<AchievementHandler>("AchievementHandler");
    registry.Register<Timer>("Timer");
    registry.Register<BounceClockTimerLevel>("BounceClockTimerLevel");
    // The achievement front reports new completions to whichever level controller is live.
    RegisterServicesModule();
    LeaderboardServices::ReportListener = [](const std::string& name) {
        if (Game* game = Game::Instance.Get()) game->ShowMissionCompletePopup(name);
    };
    Statics::RegisterReset(&IAPStoreManager::ResetStatics);
    Statics::RegisterReset(&Game::ResetStatics);
}

}  // namespace bw
