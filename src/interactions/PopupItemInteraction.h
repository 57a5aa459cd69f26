#pragma once

#include "interactions/Interaction.h"

#include <vector>

namespace bw {

// Throws a set of objects up, each along its own up axis, once: the object is untagged afterwards.
class PopupItemInteraction : public Interaction {
  public:
    // Entries may be empty.
    std::vector<Ref<SceneObject>> ObjectsToPopup;
    // Upward impulse per object.
    float Force = 200;
    // Kept for scene data; nothing schedules the removal of popped objects.
    float DestroyAfterSec = 5;

    void HandleInteraction() override;
    // Destroys every entry of ObjectsToPopup.
    void DestoryObjects();

    static void Describe(ClassInfo<PopupItemInteraction>& c);
};

}  // namespace bw
