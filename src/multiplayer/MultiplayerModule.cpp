/*
 * Adds the multiplayer components to the component registry, each under a string equal to its
 * class name, and hands Statics the reset functions of three of them. A function-local flag makes
 * later calls return before they reach either list.
 */
#include "multiplayer/MultiplayerModule.h"

#include "multiplayer/CoinsManagerMultiplayer.h"
#include "multiplayer/MultiplayerCoin.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerGameSetup.h"
#include "multiplayer/MultiplayerTimer.h"
#include "multiplayer/NetworkInteraction.h"
#include "multiplayer/NetworkItemCollission.h"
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
    ComponentRegistry::Instance().Register<MultiplayerTimer>("MultiplayerTimer");
    ComponentRegistry::Instance().Register<CoinsManagerMultiplayer>("CoinsManagerMultiplayer");
    ComponentRegistry::Instance().Register<MultiplayerCoin>("MultiplayerCoin");
    ComponentRegistry::Instance().Register<NetworkItemCollission>("NetworkItemCollission");
    // This type and the next two are declared in NetworkInteraction.h. Their neighbour
    // NetworkInteraction is absent because its pure virtual HandleInteraction makes it abstract.
    ComponentRegistry::Instance().Register<NetworkJumpInteraction>("NetworkJumpInteraction");
    ComponentRegistry::Instance().Register<NetworkItemInteract>("NetworkItemInteract");
    ComponentRegistry::Instance().Register<ToggleForNonMultiplayer>("ToggleForNonMultiplayer");
    Statics::RegisterReset(&MultiplayerGameSetup::ResetStatics);
    Statics::RegisterReset(&MultiplayerGame::ResetStatics);
    // This reset restores the lengths last given to MultiplayerTimer::Configure, so a configured
    // match length survives it.
    Statics::RegisterReset(&MultiplayerTimer::ResetStatics);
}

}  // namespace bw
