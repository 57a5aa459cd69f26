/*
 * Gives scene objects a sound, a jump and a one-time score. A trigger contact on a jump object is
 * passed to the NetworkItemInteract on the same object, which pays out only for a pet this client
 * owns and then latches. The sound lives in an AudioSource that StartAudio finds or adds and
 * EndAudio destroys. A separate small component switches its object on or off at start.
 */
#include "multiplayer/NetworkInteraction.h"

#include "level/AchievementHandler.h"
#include "multiplayer/MultiplayerGame.h"
#include "pet/JoystickEventAnimator.h"
#include "pet/RigidbodyFPSController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace bw {

void NetworkInteraction::Describe(ClassInfo<NetworkInteraction>& c) {
    c.Field("InteractionAudio", &NetworkInteraction::InteractionAudio);
    c.Field("LoopAudio", &NetworkInteraction::LoopAudio);
    c.Field("AudioVolume", &NetworkInteraction::AudioVolume);
    c.Operation("StartAudio", &NetworkInteraction::StartAudio);
    c.Operation("EndAudio", &NetworkInteraction::EndAudio);
}

// Takes over an AudioSource already on the object and adds one only if there is none, so repeated
// starts do not pile up sources. With an empty InteractionAudio no source is created.
void NetworkInteraction::StartAudio() {
    if (InteractionAudio.empty()) return;
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) source = &Object().AddComponent<AudioSource>();
    audioSource = *source;
    source->Loop = LoopAudio;
    source->Clip = InteractionAudio;
    source->Volume = AudioVolume;
    source->Play();
}

// Destroys the source whether StartAudio added it or found it on the object. Without an earlier
// start this only logs.
void NetworkInteraction::EndAudio() {
    Log::Info("Interaction EndAudio");
    if (AudioSource* source = audioSource.Get()) {
        source->Stop();
        GetScene().Destroy(*source);
    }
    audioSource = nullptr;
}

void NetworkJumpInteraction::Describe(ClassInfo<NetworkJumpInteraction>& c) { c.Base<NetworkInteraction>(); }

void NetworkJumpInteraction::HandleInteraction(MultiplayerGame& game) {
    // A pet without a controller skips the jump, but the sound still plays.
    if (RigidbodyFPSController* controller = game.Controller()) controller->Jump();
    StartAudio();
}

void NetworkJumpInteraction::OnTriggerEnter(Collider& other) {
    SceneObject& o = other.Object();
    if (!o.CompareTag("Player") && !o.CompareTag("DriveToObject") && !o.CompareTag("CollideObject")) return;
    NetworkItemInteract* record = GetComponent<NetworkItemInteract>();
    if (!record) return;
    // A vehicle or a loose object has no player to credit: only a networked pet scores.
    if (MultiplayerGame* game = MultiplayerGame::PetOf(o)) record->HandleInteractionScore(*game);
}

void NetworkItemInteract::Describe(ClassInfo<NetworkItemInteract>& c) {
    c.Field("ItemName", &NetworkItemInteract::ItemName);
    c.Field("CollisionScore", &NetworkItemInteract::CollisionScore);
    c.Field("InteractionGroup", &NetworkItemInteract::InteractionGroup);
    c.Field("Interacted", &NetworkItemInteract::Interacted);
}

void NetworkItemInteract::HandleInteractionScore(MultiplayerGame& game) {
    // Ownership is tested before the flag is set, so another player's pet passing through does not
    // use up this player's score.
    if (Interacted || !game.IsMine()) return;
    game.ShowScore(ItemName, CollisionScore);
    Interacted = true;
    if (AchievementHandler* missions = GetComponent<AchievementHandler>()) missions->HandleAchivement();
}

void ToggleForNonMultiplayer::Describe(ClassInfo<ToggleForNonMultiplayer>& c) {
    c.Field("ShowForNonMultiplayer", &ToggleForNonMultiplayer::ShowForNonMultiplayer);
}

// There is no check for a room here: the component's presence in a scene decides. The default true
// switches the object off, false switches it on.
void ToggleForNonMultiplayer::OnStart() { Object().SetActive(!ShowForNonMultiplayer); }

}  // namespace bw
