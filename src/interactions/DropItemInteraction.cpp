/*
 * Empties a container through ItemExchange::LetGo(), the whole list at once or one item per press.
 * In single mode Item is the slot for the current drop, refilled from the front of Items when
 * empty. Once both have run out, a press starts no follow-on but still calls StartAudio().
 */
#include "interactions/DropItemInteraction.h"

#include "interactions/ItemExchangeSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace bw {

void DropItemInteraction::HandleInteraction() {
    Log::Info("DropItemInteraction HandleInteraction");
    if (DropAll) {
        for (const Ref<SceneObject>& entry : Items) {
            if (SceneObject* item = entry.Get()) ItemExchange::LetGo(*item, true);
        }
    } else {
        // An empty entry at the front is taken out of the list as well, so it uses up one press
        // without a drop.
        if (!Item && !Items.empty()) {
            Item = Items.front();
            Items.erase(Items.begin());
        }
        if (SceneObject* item = Item.Get()) {
            ItemExchange::LetGo(*item, true);
            Item.Reset();
            HandleFollowOnInteraction();
        }
    }
    StartAudio();
    if (DeleteOnComplete) Invoke("Delete", DeleteSeconds);
}

void DropItemInteraction::Delete() {
    Untag();
    GetScene().Destroy(*this);
}

void DropItemInteraction::Describe(ClassInfo<DropItemInteraction>& c) {
    c.Base<Interaction>();
    c.Field("Item", &DropItemInteraction::Item);
    c.Field("Items", &DropItemInteraction::Items);
    c.Field("DeleteOnComplete", &DropItemInteraction::DeleteOnComplete);
    c.Field("DropAll", &DropItemInteraction::DropAll);
    c.Operation("Delete", &DropItemInteraction::Delete);
}

}  // namespace bw
