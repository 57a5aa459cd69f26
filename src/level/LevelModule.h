#pragma once

namespace bw {

// Registers the level components (Game, CoinsManager, Coin, Diamond, CoinGemSpawner, IAPStoreManager,
// AchievementHandler, Timer, BounceClockTimerLevel), the game-services fronts it reports to, and the statics
// resets of the level's classes. Idempotent.
void RegisterLevelModule();

}  // namespace bw
