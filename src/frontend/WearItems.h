#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string_view>

namespace bw {

// Inside each pet model, on a child named "WearItems": puts an accessory on the wear point that matches the
// accessory's tag. Whoever dresses the pet (the start menu, the level controller, the multiplayer match) sets the
// three wear points first.
class WearItems : public Component {
  public:
    static constexpr std::string_view WearItemHatTag = "WearItemHat";
    static constexpr std::string_view WearItemGlassesTag = "WearItemGlasses";
    static constexpr std::string_view WearItemMoustacheTag = "WearItemMoustache";

    // The accessory last put on in each slot, for the whole run.
    static Ref<SceneObject> CurrentHat;
    static Ref<SceneObject> CurrentGlasses;
    static Ref<SceneObject> CurrentMoustache;

    // The uniform local scale an accessory of that slot gets.
    float HatResizeRatio = 1.0f;
    float GlassesRatio = 1.0f;
    float MoustacheRatio = 1.0f;

    Ref<SceneObject> WearHatPoint;
    Ref<SceneObject> WearGlassesPoint;
    Ref<SceneObject> WearMoustachePoint;

    // By the item's tag: re-parents it under the matching wear point with scale (r, r, r), zero local position
    // and rotation, and remembers it as the slot's current item. Any other tag (the "None" accessory) leaves it
    // where it is; so does a wear point that is not set (logged).
    void StartMenuWearItem(SceneObject& item);

    static void ResetStatics();
    static void Describe(ClassInfo<WearItems>& c);
};

}  // namespace bw
