/*
 * Builds an engine set up as for a game run: modules and store come before the engine exists, its
 * services only after.
 */
#include "support/GameRun.h"

#include "game/GameModules.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace bw::test {

EngineOptions PrepareGameRun() {
    RegisterAllModules();
    KeyValueStore::SetCurrent(nullptr);
    return {};
}

std::unique_ptr<Engine> MakeGameEngine() {
    Log::SetEcho(false);
    auto engine = std::make_unique<Engine>(PrepareGameRun());
    InstallEngineServices(*engine);
    return engine;
}

}  // namespace bw::test
