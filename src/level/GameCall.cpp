/*
 * Forwards an operation name to the level controller, looked up afresh on each call, so no pointer
 * to it is kept.
 */
#include "level/GameCall.h"

#include "level/Game.h"
#include "platform/core/Log.h"

namespace bw {

void GameCall::Call(std::string operation) {
    Game* game = Game::Instance.Get();
    if (!game) {
        Log::Info("GameCall: no level controller for " + operation);
        return;
    }
    game->CallOperation(operation);
}

void GameCall::Describe(ClassInfo<GameCall>& c) { c.Operation("Call", &GameCall::Call); }

}  // namespace bw
