#pragma once

#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/core/ClassInfo.h"

#include <string>

namespace bw {

// The start menu's choices that outlive scene changes, read by every place. Only the statics exist so far; the
// menu component itself (pet and accessory carousels, modes, launch) is built on top of them.
class StartUI {
public:
    enum class GameTypeMode { SinglePlayer = 0, Multiplayer = 1, Survival = 2 };
    static constexpr int MultiplayerVersion = 20;

    // The game type the player launched; SinglePlayer until the menu sets it.
    static GameTypeMode GameType;
    // The store page where the player rates the game; empty when there is none for this platform.
    static std::string RateURL;
    // The room the lobby joins or creates; "" joins a random room. Cleared each time the menu starts.
    static std::string CustomMultiplayerRoomName;

    static void ResetStatics();
};

const EnumInfo& DescribeEnum(StartUI::GameTypeMode);

}  // namespace bw
