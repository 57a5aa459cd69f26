/*
 * Keeps an item hidden until the interaction starts, then shows it together with a line of text
 * and closes the text by timer 5 s later. OnStart must run first, as it hides the item and takes
 * the label that both later steps use.
 */
#include "interactions/GiveItemInteraction.h"

#include "interactions/ItemExchangeSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace bw {

void GiveItemInteraction::OnStart() {
    if (SceneObject* item = Item.Get()) item->SetActive(false);
    SpeedBubbleLabel = FindTalkText(GetScene());
}

void GiveItemInteraction::HandleInteraction() {
    Log::Info("GiveItemInteraction HandleInteraction");
    if (SceneObject* item = Item.Get()) item->SetActive(true);
    ItemExchange::ShowOn(SpeedBubbleLabel.Get(), MessageText);
    HandleFollowOnInteraction();
    StartAudio();
    Invoke("HideBubble", BubbleSeconds);
}

void GiveItemInteraction::HideBubble() {
    if (Text* label = SpeedBubbleLabel.Get()) label->SetEnabled(false);
    // Runs even without a label: the removal hangs on the timer, not on the bubble.
    if (RemoveAfterShow) {
        GetScene().Destroy(*this);
        Untag();
    }
}

void GiveItemInteraction::Describe(ClassInfo<GiveItemInteraction>& c) {
    c.Base<Interaction>();
    c.Field("Item", &GiveItemInteraction::Item);
    c.Field("MessageText", &GiveItemInteraction::MessageText);
    c.Field("SpeedBubbleLabel", &GiveItemInteraction::SpeedBubbleLabel);
    c.Field("RemoveAfterShow", &GiveItemInteraction::RemoveAfterShow);
    c.Operation("HideBubble", &GiveItemInteraction::HideBubble);
}

}  // namespace bw
