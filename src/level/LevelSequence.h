#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bw {

// The order of the places, for the level-unlock offer and the next-level button.
class LevelSequence {
  public:
    using PlaceTable = std::vector<std::pair<std::string, std::string>>;

    // Place name to scene name, in table order.
    static const PlaceTable& PlaceScenes();
    // The order in which places are unlocked.
    static const std::vector<std::string>& UnlockOrder();
    // The scenes of every place in unlock order: the default order of the next-level button, and the list of
    // places the game ships.
    static const std::vector<std::string>& SceneOrder();

    // The place after the one whose scene is `sceneName`. A scene that is no place's starts from the first place
    // ("Beach"); the last place has none (empty).
    static std::string NextPlace(std::string_view sceneName);
    // The scene after `sceneName` in `order`; a scene not in the list continues with the first entry. Nothing
    // when `sceneName` is the last entry (or the list is empty).
    static std::optional<std::string> NextScene(const std::vector<std::string>& order, std::string_view sceneName);
};

}  // namespace bw
