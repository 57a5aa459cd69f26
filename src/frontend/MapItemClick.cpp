/*
 * Maps a sign's name to a scene and acts on it at two moments. On start the sign checks whether
 * the engine has its scene and otherwise shows itself as coming soon. On a press it writes the
 * scene's name into the start menu, then either launches at once or swaps the map for the
 * multiplayer panel.
 */
#include "frontend/MapItemClick.h"

#include "frontend/StartUI.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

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

// Either name of a place works: "FarmSign" and "FarmPlaySign" both give "Farm" for a single player
// and "FarmMultiplayer" otherwise.
std::optional<std::string> MapItemClick::SceneForSign(std::string_view signName, bool singlePlayer) {
    for (const Sign& s : cSigns) {
        if (signName == s.sign || signName == s.playSign) return std::string(singlePlayer ? s.single : s.multi);
    }
    return std::nullopt;
}

void MapItemClick::OnStart() {
    // The single-player scene stands for the place: its multiplayer scene may come later than the place itself.
    const std::optional<std::string> scene = SceneForSign(Object().Name(), true);
    // An object whose name is not in the table is left as it is.
    if (!scene) return;
    const bool shipped = GetEngine().HasScene(*scene);
    for (Transform* child : Object().GetTransform().Children()) {
        if (child->Object().Name() == "Soon") child->Object().SetActive(!shipped);
    }
    if (shipped) return;
    if (Button* button = Object().GetComponent<Button>()) button->SetInteractable(false);
    if (Image* image = Object().GetComponent<Image>()) image->SetColor(ComingSoonColor);
}

void MapItemClick::StartLevel(std::string levelName) {
    StartUI* menu = StartUI::Instance.Get();
    if (!menu) {
        Log::Warning("The map sign " + levelName + " was pressed without a start menu");
        return;
    }
    const bool singlePlayer = StartUI::GameType == StartUI::GameTypeMode::SinglePlayer;
    // A name that is not a sign keeps the scene chosen earlier, and the press goes on with that
    // one; only an empty choice ends it.
    if (auto scene = SceneForSign(levelName, singlePlayer)) menu->MultiplayerLevelLoadName = *scene;
    if (menu->MultiplayerLevelLoadName.empty()) return;
    // The tutorial has the same scene in both modes, so it skips the multiplayer panel.
    // Single-player games also start through StartMultiplayerGame, despite its name.
    if (singlePlayer || menu->MultiplayerLevelLoadName == "TutorialRoom") {
        menu->StartMultiplayerGame();
        return;
    }
    if (SceneObject* map = menu->MapItems.Get()) map->SetActive(false);
    if (SceneObject* panel = menu->MultiplayerStartPanel.Get()) panel->SetActive(true);
}

void MapItemClick::Describe(ClassInfo<MapItemClick>& c) {
    c.Field("ComingSoonColor", &MapItemClick::ComingSoonColor);
    c.Operation("StartLevel", &MapItemClick::StartLevel);
}

}  // namespace bw
