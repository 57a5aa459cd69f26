#include "frontend/MapItemClick.h"

#include "frontend/StartUI.h"

#include <array>

namespace bw {

namespace {

struct Sign {
    std::string_view sign;
    std::string_view playSign;
    std::string_view single;
    std::string_view multi;
};

constexpr std::array<Sign, 8> cSigns = {{
    {"HouseSign", "HousePlaySign", "Game", "GameMultiplayer"},
    {"GardenSign", "GardenPlaySign", "Garden1", "GardenMultiplayer2"},
    {"SchoolSign", "SchoolPlaySign", "Classroom", "ClassroomMultiplayer"},
    {"FarmSign", "FarmPlaySign", "Farm", "FarmMultiplayer"},
    {"PlaygroundSign", "PlaygroundPlaySign", "Playground", "PlaygroundMultiplayer"},
    {"SupermarketSign", "SupermarketPlaySign", "Supermarket", "SupermarketMultiplayer"},
    {"BeachSign", "BeachPlaySign", "Beach", "BeachMultiplayer"},
    {"TutorialPlayButton", "TutorialPlaySign", "TutorialRoom", "TutorialRoom"},
}};

}  // namespace

std::optional<std::string> MapItemClick::SceneForSign(std::string_view signName, bool singlePlayer) {
    for (const Sign& s : cSigns) {
        if (signName == s.sign || signName == s.playSign) return std::string(singlePlayer ? s.single : s.multi);
    }
    return std::nullopt;
}

void MapItemClick::StartLevel(std::string levelName) {
    StartUI* menu = StartUI::Instance.Get();
    if (!menu) {
        Log::Warning("The map sign " + levelName + " was pressed without a start menu");
        return;
    }
    const bool singlePlayer = StartUI::GameType == StartUI::GameTypeMode::SinglePlayer;
    if (auto scene = SceneForSign(levelName, singlePlayer)) menu->MultiplayerLevelLoadName = *scene;
    if (menu->MultiplayerLevelLoadName.empty()) return;
    if (singlePlayer || menu->MultiplayerLevelLoadName == "TutorialRoom") {
        menu->StartMultiplayerGame();
        return;
    }
    if (SceneObject* map = menu->MapItems.Get()) map->SetActive(false);
    if (SceneObject* panel = menu->MultiplayerStartPanel.Get()) panel->SetActive(true);
}

void MapItemClick::Describe(ClassInfo<MapItemClick>& c) { c.Operation("StartLevel", &MapItemClick::StartLevel); }

}  // namespace bw
