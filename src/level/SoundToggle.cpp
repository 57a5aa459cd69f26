#include "level/SoundToggle.h"

#include "level/SoundSwitch.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Image.h"

namespace bw {

void SoundToggle::OnStart() {
    SoundOn = SoundSwitch::IsOn();
    ToggleSound();
}

void SoundToggle::ChangeSound() {
    SoundOn = !SoundOn;
    ToggleSound();
}

void SoundToggle::ToggleSound() {
    SoundSwitch::Store(SoundOn);
    if (Image* icon = SoundIcon.Get()) icon->SetSprite(SoundOn ? SoundOffSprite : SoundOnSprite);
    Camera* camera = Camera::Main();
    if (AudioSource* source = camera ? camera->GetComponent<AudioSource>() : nullptr) {
        if (SoundOn) {
            source->PlayIfNotPlaying();
        } else {
            source->Stop();
        }
    }
    SoundSwitch::ApplyToMix(GetEngine(), SoundOn);
}

void SoundToggle::Describe(ClassInfo<SoundToggle>& c) {
    c.Field("SoundOn", &SoundToggle::SoundOn);
    c.Field("SoundOnSprite", &SoundToggle::SoundOnSprite);
    c.Field("SoundOffSprite", &SoundToggle::SoundOffSprite);
    c.Field("SoundIcon", &SoundToggle::SoundIcon);
    c.Operation("ChangeSound", &SoundToggle::ChangeSound);
    c.Operation("ToggleSound", &SoundToggle::ToggleSound);
}

}  // namespace bw
