#pragma once

namespace bw {

// Registers the game-services fronts (LeaderboardServices, Leaderboard) and their statics reset. Idempotent.
void RegisterServicesModule();

}  // namespace bw
