#pragma once

#include "characters/PeopleBehavior.h"

namespace bw {

// A person who puts something away when disturbed: ItemToRemove is hidden.
class RemoveItemBehavior : public PeopleBehavior {
  public:
    Ref<SceneObject> ItemToRemove;

    void HandleInteraction() override;

    static void Describe(ClassInfo<RemoveItemBehavior>& c);
};

}  // namespace bw
