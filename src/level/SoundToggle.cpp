/*
 * Ties the stored sound switch to a button. OnStart loads the switch and ChangeSound flips it, and
 * both finish in ToggleSound, which despite its name flips nothing: it pushes the current SoundOn
 * out to the store, the icon, the music and the mix.
 */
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
    if (Image* icon = SoundIcon.Get()) {
        // One icon name is enough to leave both sprites unused, so the two names have to be set
        // together.
        if (!SoundOnIcon.empty() || !SoundOffIcon.empty()) {
            icon->Icon = SoundOn ? SoundOffIcon : SoundOnIcon;
        } else {
            icon->SetSprite(SoundOn ? SoundOffSprite : SoundOnSprite);
        }
    }
    Camera* camera = Camera::Main();
    // The camera's music, where the scene gives it one (the menu's camera plays none).
    if (AudioSource* source = camera ? camera->GetComponent<AudioSource>() : nullptr; source && !source->Clip.empty()) {
        if (SoundOn) {
            source->PlayIfNotPlaying();
        } else {
            source->Stop();
        }
    }
    // Outside the tests above, so the mix follows the switch even in a scene without an icon or
    // camera music.
    SoundSwitch::ApplyToMix(GetEngine(), SoundOn);
}

void SoundToggle::Describe(ClassInfo<SoundToggle>& c) {
    c.Field("SoundOn", &SoundToggle::SoundOn);
    c.Field("SoundOnSprite", &SoundToggle::SoundOnSprite);
    c.Field("SoundOffSprite", &SoundToggle::SoundOffSprite);
    c.Field("SoundOnIcon", &SoundToggle::SoundOnIcon);
    c.Field("SoundOffIcon", &SoundToggle::SoundOffIcon);
    c.Field("SoundIcon", &SoundToggle::SoundIcon);
    c.Operation("ChangeSound", &SoundToggle::ChangeSound);
    c.Operation("ToggleSound", &SoundToggle::ToggleSound);
}

}  // namespace bw
