#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace bw {

// The map of places: each sign's button calls StartLevel with the sign's own name, which picks the place's scene
// for the game type chosen (single player or multiplayer) and launches it through the menu. A sign whose place is
// not in this game shows its "Soon" child, greys out and takes no presses; every other sign hides that child.
class MapItemClick : public Component {
  public:
    // Set when the sign greys out: the colour its image takes.
    glm::vec4 ComingSoonColor{0.78f, 0.74f, 0.68f, 1.0f};

    void OnStart() override;

    // The scene a sign stands for in that mode; nothing for a name that is not a sign.
    static std::optional<std::string> SceneForSign(std::string_view signName, bool singlePlayer);

    void StartLevel(std::string levelName);

    static void Describe(ClassInfo<MapItemClick>& c);
};

}  // namespace bw
