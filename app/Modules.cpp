/*
 * Runs the game libraries' registration first, then adds the four demo components under their own
 * names, and forwards service installation to the game library.
 */
#include "Modules.h"

#include "Blinker.h"
#include "Hopper.h"
#include "Mover.h"
#include "Spinner.h"

#include "game/GameModules.h"
#include "platform/core/ClassInfo.h"

namespace bw {

void RegisterModules() {
    RegisterAllModules();
    auto& registry = ComponentRegistry::Instance();
    registry.Register<Spinner>("Spinner");
    registry.Register<Mover>("Mover");
    registry.Register<Blinker>("Blinker");
    registry.Register<Hopper>("Hopper");
}

void InstallServices(Engine& engine) { InstallEngineServices(engine); }

}  // namespace bw
