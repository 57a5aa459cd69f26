#pragma once

#include "interactions/Interaction.h"

#include <vector>

namespace bw {

// Items fall out of a container (a tree, a cupboard, a bag): one per press, `Item` first and then `Items` in
// order, each press also starting the follow-on; or, with DropAll, every listed item at the first press and no
// follow-on. Every item is held in place as a child of its holder, with a rigid body, until it drops.
class DropItemInteraction : public Interaction {
  public:
    static constexpr float DeleteSeconds = 2.0f;

    // The next item to drop; cleared once dropped.
    Ref<SceneObject> Item;
    std::vector<Ref<SceneObject>> Items;
    // Untag the object and remove this interaction 2 s after the first press.
    bool DeleteOnComplete = false;
    bool DropAll = false;

    void HandleInteraction() override;
    void Delete();

    static void Describe(ClassInfo<DropItemInteraction>& c);
};

}  // namespace bw
