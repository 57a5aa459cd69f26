/*
 * Makes NetworkView and NetworkAnimator known to the component registry by name, once per process
 * however many times it is called.
 */
#include "platform/room/RoomModule.h"

#include "platform/core/ClassInfo.h"
#include "platform/room/NetworkAnimator.h"
#include "platform/room/NetworkView.h"

namespace bw {

void RegisterRoomModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Instance().Register<NetworkView>("NetworkView");
    ComponentRegistry::Instance().Register<NetworkAnimator>("NetworkAnimator");
}

}  // namespace bw
