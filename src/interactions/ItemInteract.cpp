/*
 * Pays an object's points and reports its use a single time, with Interacted as the latch. The
 * first call shows the score, sets the latch, tells the mission counter on the same object and
 * then has the level controller count the record. Later calls return at once while the latch is
 * set.
 */
#include "interactions/ItemInteract.h"

#include "level/AchievementHandler.h"
#include "level/Game.h"

namespace bw {

void ItemInteract::HandleInteractionScore() {
    if (Interacted) return;
    if (Game* game = Game::Instance.Get()) game->ShowScore(ItemName, CollisionScore);
    // Set before the two reports below, so both find the record already used and a call back into
    // this method from either ends at the first line.
    Interacted = true;
    if (AchievementHandler* missions = GetComponent<AchievementHandler>()) missions->HandleAchivement();
    if (Game* game = Game::Instance.Get()) game->CountItemInteraction(*this);
}

void ItemInteract::Describe(ClassInfo<ItemInteract>& c) {
    c.Field("ItemName", &ItemInteract::ItemName);
    c.Field("CollisionScore", &ItemInteract::CollisionScore);
    c.Field("InteractionGroup", &ItemInteract::InteractionGroup);
    c.Field("Interacted", &ItemInteract::Interacted);
    c.Operation("HandleInteractionScore", &ItemInteract::HandleInteractionScore);
}

}  // namespace bw
