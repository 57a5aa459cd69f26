/*
 * A press only schedules Emote() by its registered name; the sound, the listener's reaction and
 * the follow-on happen there.
 */
#include "interactions/EmoteInteraction.h"

#include "interactions/EmoteListener.h"
#include "platform/core/Scene.h"

namespace bw {

void EmoteInteraction::HandleInteraction() { Invoke("Emote", Delay); }

void EmoteInteraction::Emote() {
    StartAudio();
    TellEmoteListener(Object());
    if (RemoveAfterShow) {
        GetScene().Destroy(*this);
        Untag();
    }
    // Still runs after Destroy(), because the removal waits for the end of the frame.
    HandleFollowOnInteraction();
}

void EmoteInteraction::Describe(ClassInfo<EmoteInteraction>& c) {
    c.Base<Interaction>();
    c.Field("Delay", &EmoteInteraction::Delay);
    c.Field("RemoveAfterShow", &EmoteInteraction::RemoveAfterShow);
    c.Operation("Emote", &EmoteInteraction::Emote);
}

}  // namespace bw
