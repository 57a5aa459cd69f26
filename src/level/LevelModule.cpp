/*
 * Makes the level components known by name to the component registry, pulls in the modules they
 * work with, and connects achievement reports to the live Game. RegisterLevelModule does its work
 * on the first call and returns at once on later ones. The frontend and platform services modules
 * are registered before the level classes and the services module after them; the report listener
 * and the statics resets come last.
 */
#include "level/LevelModule.h"

#include "frontend/FrontendModule.h"
#include "level/AchievementHandler.h"
#include "level/BounceClockTimerLevel.h"
#include "level/ChangeScene.h"
#include "level/Coin.h"
#include "level/CoinGemSpawner.h"
#include "level/CoinsManager.h"
#include "level/Diamond.h"
#include "level/Game.h"
#include "level/GameCall.h"
#include "level/HomeButton.h"
#include "level/IAPStoreManager.h"
#include "level/LevelJump.h"
#include "level/LevelLoadCollider.h"
#include "level/LoadNextLevelButton.h"
#include "level/Loading.h"
#include "level/PausePanel.h"
#include "level/Quit.h"
#include "level/QuitOnEscapeOrBack.h"
#include "level/ResumeButton.h"
#include "level/SceneLoadTest.h"
#include "level/SceneLoader.h"
#include "level/SoundToggle.h"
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
    // Set before the work below, so a nested call made while the other modules register would
    // return instead of recursing.
    registered = true;
    // Game dresses pets through WearItems and reads the start menu's statics.
    RegisterFrontendModule();
    RegisterPlatformServicesModule();
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // The string is the name the registry gets for the class, separate from the C++ type; renaming
    // a type need not touch it.
    registry.Register<Game>("Game");
    registry.Register<CoinsManager>("CoinsManager");
    registry.Register<Coin>("Coin");
    registry.Register<Diamond>("Diamond");
    registry.Register<CoinGemSpawner>("CoinGemSpawner");
    registry.Register<IAPStoreManager>("IAPStoreManager");
    registry.Register<AchievementHandler>("AchievementHandler");
    registry.Register<Loading>("Loading");
    registry.Register<HomeButton>("HomeButton");
    registry.Register<ChangeScene>("ChangeScene");
    registry.Register<LevelLoadCollider>("LevelLoadCollider");
    registry.Register<LevelJump>("LevelJump");
    registry.Register<SceneLoadTest>("SceneLoadTest");
    registry.Register<ResumeButton>("ResumeButton");
    registry.Register<SoundToggle>("SoundToggle");
    registry.Register<LoadNextLevelButton>("LoadNextLevelButton");
    registry.Register<Quit>("Quit");
    registry.Register<PausePanel>("PausePanel");
    registry.Register<QuitOnEscapeOrBack>("QuitOnEscapeOrBack");
    registry.Register<SceneLoader>("SceneLoader");
    registry.Register<Timer>("Timer");
    registry.Register<GameCall>("GameCall");
    registry.Register<BounceClockTimerLevel>("BounceClockTimerLevel");
    // The achievement front reports new completions to whichever level controller is live.
    RegisterServicesModule();
    // The lambda captures nothing and looks Game::Instance up at each report, so it does not hold
    // on to a level that has gone; with no live Game the report shows no popup.
    LeaderboardServices::ReportListener = [](const std::string& name) {
        if (Game* game = Game::Instance.Get()) game->ShowMissionCompletePopup(name);
    };
    Statics::RegisterReset(&IAPStoreManager::ResetStatics);
    Statics::RegisterReset(&Game::ResetStatics);
}

}  // namespace bw
