/*
 * Explodes an object on its first accepted contact. The start step finds the scene's exploder and
 * sets a timer; contacts are dropped until that timer sets Started, and again once Collided is
 * set. A contact that passes both flags and the tag test runs the explosion, the emote call, the
 * camera shake and the sound, in that order.
 */
#include "interactions/ExplodeCollide.h"

#include "interactions/EmoteListener.h"
#include "level/Game.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/CameraShake.h"
#include "platform/core/Log.h"
#include "platform/physics/Contact.h"
#include "platform/physics/ObjectExploder.h"

#include <cctype>

namespace bw {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for negative char values other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

void ExplodeCollide::OnStart() {
    Exploder = ObjectExploder::FindFirst(GetScene());
    Invoke("MakeBreakable", timeUntilStarted);
}

void ExplodeCollide::MakeBreakable() { Started = true; }

void ExplodeCollide::OnContactEnter(const Contact& contact) {
    if (!Started || Collided || !contact.otherObject) return;
    if (!SameIgnoringCase(contact.otherObject->Tag(), CollisionTag)) return;
    // The clip name is copied before the explosion, so the sound below does not need the source to
    // survive it.
    std::string clip;
    if (AudioSource* source = GetComponent<AudioSource>()) clip = source->Clip;
    if (ObjectExploder* exploder = Exploder.Get()) {
        exploder->Explode(Object());
    } else if (!mLoggedNoExploder) {
        mLoggedNoExploder = true;
        Log::Warning("ExplodeCollide on \"" + Object().Name() + "\": the scene has no ObjectExploder");
    }
    TellEmoteListener(Object());
    // Set even when no exploder was found, so the reactions and the sound also happen only once.
    Collided = true;
    if (ShakeCamera > 0) CameraShake::ShakeMain(ShakeCamera);
    if (Game* game = Game::Instance.Get(); game && !clip.empty()) game->PlayAudioClip(clip);
}

void ExplodeCollide::Describe(ClassInfo<ExplodeCollide>& c) {
    c.Field("ShakeCamera", &ExplodeCollide::ShakeCamera);
    c.Field("CollisionTag", &ExplodeCollide::CollisionTag);
    c.Field("timeUntilStarted", &ExplodeCollide::timeUntilStarted);
    c.Operation("MakeBreakable", &ExplodeCollide::MakeBreakable);
}

}  // namespace bw
