#include "multiplayer/MultiplayerModule.h"

#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerGameSetup.h"
#include "multiplayer/TesselNetworkJoystick.h"
#include "platform/core/Statics.h"

namespace bw {

void RegisterMultiplayerModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Instance().Register<MultiplayerGameSetup>("MultiplayerGameSetup");
    ComponentRegistry::Instance().Register<MultiplayerGame>("MultiplayerGame");
    ComponentRegistry::Instance().Register<TesselNetworkJoystick>("TesselNetworkJoystick");
    Statics::RegisterReset(&MultiplayerGameSetup::ResetStatics);
    Statics::RegisterReset(&MultiplayerGame::ResetStatics);
}

}  // namespace bw
