#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <optional>
#include <string>
#include <string_view>

namespace bw {

// The map of places: each sign's button calls StartLevel with the sign's own name, which picks the place's scene
// for the game type chosen (single player or multiplayer) and launches it through the menu.
class MapItemClick : public Component {
  public:
    // The scene a sign stands for in that mode; nothing for a name that is not a sign.
    static std::optional<std::string> SceneForSign(std::string_view signName, bool singlePlayer);

    void StartLevel(std::string levelName);

    static void Describe(ClassInfo<MapItemClick>& c);
};

}  // namespace bw
