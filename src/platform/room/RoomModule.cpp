#include "platform/room/RoomModule.h"

#include "platform/room/NetworkView.h"
#include "platform/core/ClassInfo.h"

namespace bw {

void RegisterRoomModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Instance().Register<NetworkView>("NetworkView");
}

}  // namespace bw
