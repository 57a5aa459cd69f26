/*
 * Plays the click clip through the sound source found once at creation; without a source a press
 * logs a warning, and with an empty clip name it stays silent.
 */
#include "frontend/ClickSound.h"

#include "platform/audio/AudioSource.h"

namespace bw {

void ClickSound::OnCreate() { mSource = GetComponent<AudioSource>(); }

void ClickSound::PlayButtonClick() {
    AudioSource* source = mSource.Get();
    if (!source) {
        Log::Warning("ClickSound on " + Object().Name() + " has no sound source");
        return;
    }
    if (!ButtonClickClip.empty()) source->PlayOneShotOnce(ButtonClickClip);
}

void ClickSound::Describe(ClassInfo<ClickSound>& c) {
    c.Field("ButtonClickClip", &ClickSound::ButtonClickClip);
    c.Operation("PlayButtonClick", &ClickSound::PlayButtonClick);
}

}  // namespace bw
