/*
 * Carries the parts that object interactions share: a sound source, a link to the next
 * interaction, and access to the follow camera and the talk text. Camera and text are looked up by
 * name on each call, so no stale pointer is kept; the sound source is remembered between
 * StartAudio and EndAudio. The kinds that use the talk text work on the same object, so the last
 * writer decides what is shown.
 */
#include "interactions/Interaction.h"

#include "platform/audio/AudioSource.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace bw {

namespace {

FollowCamera* FindFollowCamera(Scene& scene) {
    SceneObject* rig = scene.Find(Interaction::CameraRigName);
    return rig ? rig->GetComponentInChildren<FollowCamera>() : nullptr;
}

}  // namespace

void Interaction::StartAudio() {
    if (InteractionAudio.empty()) return;
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) {
        source = &Object().AddComponent<AudioSource>();
        // A new source must not start by itself before it has its clip; Play() below starts it.
        source->PlayOnCreate = false;
    }
    audioSource = source;
    source->Loop = LoopAudio;
    // A matching path is not enough: the source may hold the path but no clip, and then the clip
    // is set again.
    if (source->Clip != InteractionAudio || !source->GetClip()) {
        // Changing the clip of a playing source would stop it; a second start only changes loop and volume.
        if (!source->IsPlaying()) source->SetClip(InteractionAudio);
    }
    source->Volume = AudioVolume;
    if (!source->IsPlaying()) source->Play();
}

void Interaction::EndAudio() {
    Log::Info("Interaction EndAudio");
    AudioSource::StopAndRemove(audioSource);
}

void Interaction::HandleFollowOnInteraction() {
    RemoveInteractionParticles();
    // The call nests, so links between kinds that start their follow-on at once must not form a
    // loop.
    if (Interaction* next = FollowOnInteraction.Get()) next->HandleInteraction();
}

void Interaction::RemoveInteractionParticles() {
    if (SceneObject* sparkle = Object().FindChild(SparkleName)) GetScene().Destroy(*sparkle);
}

bool Interaction::SetCameraTarget(SceneObject* target) {
    FollowCamera* camera = FindFollowCamera(GetScene());
    if (!camera) return false;
    camera->SetTarget(target);
    return true;
}

bool Interaction::CameraBack() {
    Scene& scene = GetScene();
    FollowCamera* camera = FindFollowCamera(scene);
    if (!camera) return false;
    // The result tells only that a camera was found; without a player object the target passed is
    // null.
    camera->SetTarget(scene.Find(PlayerRootName, true));
    return true;
}

Text* Interaction::FindTalkText(Scene& scene) {
    SceneObject* talk = scene.Find(TalkTextName, true);
    return talk ? talk->GetComponent<Text>() : nullptr;
}

bool Interaction::ShowSpeechBubble(std::string_view message) {
    Text* text = FindTalkText(GetScene());
    if (!text) return false;
    // The text is set before it is enabled, so the previous line does not show.
    text->SetText(std::string(message));
    text->SetEnabled(true);
    return true;
}

void Interaction::HideSpeechBubble() {
    if (Text* text = FindTalkText(GetScene())) text->SetEnabled(false);
}

void Interaction::Untag() { Object().SetTag(std::string(UntaggedTag)); }

void Interaction::Describe(ClassInfo<Interaction>& c) {
    c.Field("InteractionAudio", &Interaction::InteractionAudio);
    c.Field("LoopAudio", &Interaction::LoopAudio);
    c.Field("AudioVolume", &Interaction::AudioVolume);
    c.Field("FollowOnInteraction", &Interaction::FollowOnInteraction);
    // This points to a virtual method, so a call through it runs the override of the actual kind.
    c.Operation("HandleInteraction", &Interaction::HandleInteraction);
    c.Operation("StartAudio", &Interaction::StartAudio);
    c.Operation("EndAudio", &Interaction::EndAudio);
    c.Operation("HandleFollowOnInteraction", &Interaction::HandleFollowOnInteraction);
    c.Operation("RemoveInteractionParticles", &Interaction::RemoveInteractionParticles);
    c.Operation("CameraBack", &Interaction::CameraBack);
    c.Operation("HideSpeechBubble", &Interaction::HideSpeechBubble);
}

}  // namespace bw
