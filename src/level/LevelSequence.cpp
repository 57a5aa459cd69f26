/*
 * Holds the place-to-scene table and the unlock order as function-local statics, built on first
 * use, and derives the successor lookups. SceneOrder joins the two; NextPlace goes from scene to
 * place and then one step along the unlock order, while NextScene steps through a list the caller
 * supplies.
 */
#include "level/LevelSequence.h"

#include <algorithm>

namespace bw {

const LevelSequence::PlaceTable& LevelSequence::PlaceScenes() {
    static const PlaceTable table = {{"Supermarket", "Supermarket"}, {"Beach", "Beach"},      {"House", "Game"},
                                     {"Garden", "Garden1"},          {"School", "Classroom"}, {"Farm", "Farm"},
                                     {"Playground", "Playground"}};
    return table;
}

const std::vector<std::string>& LevelSequence::UnlockOrder() {
    static const std::vector<std::string> order = {"Beach",  "Supermarket", "House",     "Garden",
                                                   "School", "Farm",        "Playground"};
    return order;
}

const std::vector<std::string>& LevelSequence::SceneOrder() {
    static const std::vector<std::string> order = [] {
        std::vector<std::string> scenes;
        for (const std::string& place : UnlockOrder()) {
            // The outer loop sets the order and this one finds the scene: House, third in the
            // unlock order, gives Game as the third scene.
            for (const auto& [placeName, scene] : PlaceScenes()) {
                if (placeName == place) scenes.push_back(scene);
            }
        }
        return scenes;
    }();
    return order;
}

std::string LevelSequence::NextPlace(std::string_view sceneName) {
    std::string place;
    for (const auto& [placeName, scene] : PlaceScenes()) {
        if (scene == sceneName) {
            place = placeName;
            break;
        }
    }
    const std::vector<std::string>& order = UnlockOrder();
    const auto it = std::find(order.begin(), order.end(), place);
    const long index = it == order.end() ? -1 : static_cast<long>(it - order.begin());
    // An unknown scene leaves place empty, which is not in the order, so index is -1 and next is
    // 0, Beach. Classroom is School at index 4, giving 5, Farm; Playground gives 7, past the end.
    const size_t next = static_cast<size_t>(index + 1);
    return next < order.size() ? order[next] : std::string();
}

std::optional<std::string> LevelSequence::NextScene(const std::vector<std::string>& order, std::string_view sceneName) {
    const auto it = std::find(order.begin(), order.end(), sceneName);
    const size_t next = it == order.end() ? 0 : static_cast<size_t>(it - order.begin()) + 1;
    if (next >= order.size()) return std::nullopt;
    return order[next];
}

}  // namespace bw
