/*
 * Shows a line of text and passes control on when it closes. HandleInteraction finds the label and
 * queues HideBubble, which hides it, starts the follow-on and may destroy this component.
 */
#include "interactions/SpeechInteraction.h"

#include "interactions/ItemExchangeSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace bw {

void SpeechInteraction::HandleInteraction() {
    // Overwrites whatever label the field held, so HideBubble acts on the one found by the latest
    // press.
    SpeedBubbleLabel = FindTalkText(GetScene());
    Log::Info("SpeechInteraction HandleInteraction");
    ItemExchange::ShowOn(SpeedBubbleLabel.Get(), MessageText);
    Invoke("HideBubble", BubbleSeconds);
    StartAudio();
}

void SpeechInteraction::HideBubble() {
    if (Text* label = SpeedBubbleLabel.Get()) label->SetEnabled(false);
    HandleFollowOnInteraction();
    // Comes last because the follow-on is reached through this component's own
    // FollowOnInteraction.
    if (DestroyAfter) GetScene().Destroy(*this);
}

void SpeechInteraction::HandleFollowOnInteraction() {
    // An empty reference simply ends the chain here.
    if (Interaction* next = FollowOnInteraction.Get()) next->HandleInteraction();
}

void SpeechInteraction::Describe(ClassInfo<SpeechInteraction>& c) {
    c.Base<Interaction>();
    c.Field("MessageText", &SpeechInteraction::MessageText);
    c.Field("DestroyAfter", &SpeechInteraction::DestroyAfter);
    c.Field("SpeedBubbleLabel", &SpeechInteraction::SpeedBubbleLabel);
    c.Operation("HideBubble", &SpeechInteraction::HideBubble);
    c.Operation("HandleFollowOnInteraction", &SpeechInteraction::HandleFollowOnInteraction);
}

}  // namespace bw
