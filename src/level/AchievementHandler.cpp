/*
 * Handles one completed mission: it may pay a diamond, reports the name to the leaderboard service
 * and lets the game count the level points. Each part depends on a different object being present,
 * so the service is told even when there is no Game. mPointsCounted limits the points of ordinary
 * missions, while the diamond depends on the game's list of completed names.
 */
#include "level/AchievementHandler.h"

#include "level/CoinsManager.h"
#include "level/Game.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "services/LeaderboardServices.h"

#include <algorithm>

namespace bw {

namespace {

// The marker may stand anywhere in the name. Such names earn no diamond here and skip the
// once-only limit on points.
bool IsCounted(const std::string& name) { return name.find(LeaderboardServices::CountedMarker) != std::string::npos; }

}  // namespace

void AchievementHandler::HandleAchivement() {
    Log::Info("HandleAchivement");
    Game* game = Game::Instance.Get();
    if (!AchivementName.empty()) {
        // Read before the service is told, so the diamond depends on what was completed before
        // this call. Without a Game this is false, but then no diamond is paid either.
        const bool completedThisVisit =
            game && std::find(game->CompletedMissionNames.begin(), game->CompletedMissionNames.end(), AchivementName) !=
                        game->CompletedMissionNames.end();
        if (game && !completedThisVisit && !IsCounted(AchivementName)) AddDiamond();
        Log::Info(AchivementName);
        if (LeaderboardServices* services = LeaderboardServices::Instance.Get()) {
            services->HandleAchievement(AchivementName);
        }
    }
    game = Game::Instance.Get();
    if (!game) return;
    // Knock-over objects call at every bump: an ordinary mission object counts its level points once per visit,
    // so repeated bumps cannot push the saved progress past the whole place. Counted missions add theirs each time.
    if (mPointsCounted && !IsCounted(AchivementName)) return;
    // Set before the call, so PointsCounted() is already true when the game receives this handler.
    // With no Game the method has returned earlier, and a later call can still count.
    mPointsCounted = true;
    game->CountAchievementInteraction(*this);
}

void AchievementHandler::AddDiamond() {
    Game* game = Game::Instance.Get();
    if (!game) return;
    bw::CoinsManager* coins = game->CoinsManager.Get();
    if (!coins) {
        Log::Warning("AddDiamond: the scene has no CoinsManager");
        return;
    }
    // The game object's position serves when there is no pet; the effect is raised one unit above
    // whichever is used.
    glm::vec3 position = game->GetTransform().Position();
    if (SceneObject* pet = game->PetPlayer.Get()) position = pet->GetTransform().Position();
    coins->AddDiamond(position + glm::vec3(0.0f, 1.0f, 0.0f), true);
}

void AchievementHandler::Describe(ClassInfo<AchievementHandler>& c) {
    c.Field("AchivementName", &AchievementHandler::AchivementName);
    c.Field("AchievementGroup", &AchievementHandler::AchievementGroup);
    c.Operation("HandleAchivement", &AchievementHandler::HandleAchivement);
    c.Operation("AddDiamond", &AchievementHandler::AddDiamond);
}

}  // namespace bw
