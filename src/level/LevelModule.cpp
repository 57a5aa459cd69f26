#include "level/LevelModule.h"

#include "frontend/FrontendModule.h"
#include "level/AchievementHandler.h"
#include "level/Coin.h"
#include "level/CoinGemSpawner.h"
#include "level/CoinsManager.h"
#include "level/Diamond.h"
#include "level/Game.h"
#include "level/IAPStoreManager.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Statics.h"
#include "platform/services/PlatformServicesModule.h"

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
    Statics::RegisterReset(&IAPStoreManager::ResetStatics);
    Statics::RegisterReset(&Game::ResetStatics);
}

}  // namespace bw
