#pragma once

#include "level/ScoringRecord.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>

namespace bw {

// The score of an action on an object. It pays its points once per visit through the level controller and
// counts once towards the progress bar; records that share a non-empty InteractionGroup count there as one.
// Without a level controller it only marks itself used and reports to the mission counter.
class ItemInteract : public Component, public ScoringRecord {
  public:
    // Handed to the score popup call; not shown.
    std::string ItemName;
    int CollisionScore = 0;
    std::string InteractionGroup;
    bool Interacted = false;

    void HandleInteractionScore();

    const std::string& ScoringGroup() const override { return InteractionGroup; }

    static void Describe(ClassInfo<ItemInteract>& c);
};

}  // namespace bw
