/*
 * Shows a message, plays the giver's animation and lets go of the held item. HandleInteraction
 * does the immediate part and queues HandleDropItem and HideBubble by the names registered in
 * Describe. The two timers share no state, so either may fire first.
 */
#include "interactions/RecieveItemInteraction.h"

#include "interactions/ItemExchangeSupport.h"
#include "interactions/MoveSupport.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace bw {

void RecieveItemInteraction::HandleInteraction() {
    // The same line as the give kind: the two are told apart by the object, not by the log.
    Log::Info("GiveItemInteraction HandleInteraction");
    ItemExchange::ShowOn(SpeedBubbleLabel.Get(), MessageText);
    if (!GiverStartAnimTrigger.empty()) MoveSupport::SetTrigger(Object(), GiverStartAnimTrigger);
    // The drop is timed from the press, not from the bubble closing: with DropItemDelay 7 the item
    // falls 2 s after the bubble has gone.
    if (DropItem) Invoke("HandleDropItem", DropItemDelay);
    Invoke("HideBubble", BubbleSeconds);
}

void RecieveItemInteraction::HandleDropItem() {
    SceneObject* item = Item.Get();
    // The item is looked up when the timer fires, since it may have been removed during the delay.
    // One already marked destroyed counts as missing, even if the reference still reaches it.
    if (!item || item->IsDestroyed()) {
        Log::Info("RecieveItemInteraction: \"" + Object().Name() + "\" has no item to drop");
        return;
    }
    ItemExchange::LetGo(*item, false);
}

void RecieveItemInteraction::HideBubble() {
    // Only the label is switched off; its object and text are left alone.
    if (Text* label = SpeedBubbleLabel.Get()) label->SetEnabled(false);
}

void RecieveItemInteraction::Describe(ClassInfo<RecieveItemInteraction>& c) {
    c.Base<Interaction>();
    c.Field("Item", &RecieveItemInteraction::Item);
    c.Field("MessageText", &RecieveItemInteraction::MessageText);
    c.Field("SpeedBubbleLabel", &RecieveItemInteraction::SpeedBubbleLabel);
    c.Field("RemoveAfterShow", &RecieveItemInteraction::RemoveAfterShow);
    c.Field("DropItem", &RecieveItemInteraction::DropItem);
    c.Field("DropItemDelay", &RecieveItemInteraction::DropItemDelay);
    c.Field("GiverStartAnimTrigger", &RecieveItemInteraction::GiverStartAnimTrigger);
    c.Operation("HandleDropItem", &RecieveItemInteraction::HandleDropItem);
    c.Operation("HideBubble", &RecieveItemInteraction::HideBubble);
}

}  // namespace bw
