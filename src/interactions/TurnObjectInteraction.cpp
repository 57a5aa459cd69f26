/*
 * Starts a relative rotation tween on OpenItem and schedules the follow-on step separately, so
 * neither waits for the other. With the defaults the turn ends after 2 seconds and the follow-on
 * comes 1 second later, at 3.
 */
#include "interactions/TurnObjectInteraction.h"

#include "platform/core/Log.h"
#include "platform/tween/Tween.h"

namespace bw {

void TurnObjectInteraction::HandleInteraction() {
    if (SceneObject* item = OpenItem.Get()) {
        Tween::RotateBy(*item, OpenDoorFromPoint, OpenDoorAngle, OpenDoorSpeed);
    } else {
        // A missing item is only logged; the follow-on, the sound and the untagging still happen.
        Log::Error("TurnObjectInteraction: \"" + Object().Name() + "\" has no OpenItem");
    }
    // This name is bound to RunFollowOn in Describe, so the two strings must stay equal.
    Invoke("FollowOnInteraction", FollowOnWaitTime);
    StartAudio();
    if (RemoveInteraction) Untag();
}

void TurnObjectInteraction::Describe(ClassInfo<TurnObjectInteraction>& c) {
    c.Base<Interaction>();
    c.Field("OpenItem", &TurnObjectInteraction::OpenItem);
    c.Field("FollowOnWaitTime", &TurnObjectInteraction::FollowOnWaitTime);
    c.Field("OpenDoorSpeed", &TurnObjectInteraction::OpenDoorSpeed);
    c.Field("OpenDoorAngle", &TurnObjectInteraction::OpenDoorAngle);
    c.Field("OpenDoorFromPoint", &TurnObjectInteraction::OpenDoorFromPoint);
    c.Field("RemoveInteraction", &TurnObjectInteraction::RemoveInteraction);
    c.Operation("FollowOnInteraction", &TurnObjectInteraction::RunFollowOn);
}

}  // namespace bw
