#include "frontend/StartUI.h"

namespace bw {

StartUI::GameTypeMode StartUI::GameType = StartUI::GameTypeMode::SinglePlayer;
std::string StartUI::RateURL;
std::string StartUI::CustomMultiplayerRoomName;

void StartUI::ResetStatics() {
    GameType = GameTypeMode::SinglePlayer;
    RateURL.clear();
    CustomMultiplayerRoomName.clear();
}

const EnumInfo& DescribeEnum(StartUI::GameTypeMode) {
    static const EnumInfo info{"GameTypeMode", {{"SinglePlayer", 0}, {"Multiplayer", 1}, {"Survival", 2}}};
    return info;
}

}  // namespace bw
