#pragma once

#include "platform/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace bw {

class Scene;
class SceneObject;

// Turns the start menu's choice into the scene's pet: one model left active, dressed in the chosen accessory.
class PetLoader {
  public:
    static constexpr std::string_view AccessoriesFolder = "Accessories";
    static constexpr std::string_view NoAccessory = "none";
    static constexpr std::string_view NoLightLayer = "NoLight";

    // Deactivates every model whose name differs from `petName` ignoring case and activates the others; the
    // last match is the pet. Null when none matches (every model is then inactive).
    static SceneObject* ChoosePet(const std::vector<Ref<SceneObject>>& pets, std::string_view petName);

    // Puts the accessory template "Accessories/<accessory>" on the pet through the WearItems of the node named
    // exactly `petName` in the pet's subtree. An empty accessory or "none" (any case) loads nothing. A missing
    // node, WearItems or template is logged and the pet goes without. In a tutorial scene the accessory and its
    // direct children go on the "NoLight" layer. Returns the accessory object, or null.
    static SceneObject* Dress(SceneObject& pet, std::string_view petName, std::string_view accessory);

    static std::string Lower(std::string_view text);
};

}  // namespace bw
