#pragma once

#include "level/PrefsKeys.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>
#include <string_view>

namespace bw {

class Image;

// The sound on/off button. It starts from the stored switch and stores every change; the icon shows what a press
// will do (the "off" picture while the sound is on), and the main camera's sound source plays only while on.
class SoundToggle : public Component {
  public:
    static constexpr std::string_view SoundOnPref = PrefsKeys::SoundOnPref;

    bool SoundOn = true;
    std::string SoundOnSprite;
    std::string SoundOffSprite;
    // Or icons by name (Icons.cpp: "sound-on", "sound-off"), which win over the sprites when set.
    std::string SoundOnIcon;
    std::string SoundOffIcon;
    Ref<Image> SoundIcon;

    void OnStart() override;
    // Inverts SoundOn and applies it.
    void ChangeSound();
    // Stores SoundOn and applies it to the icon, the main camera's sound source and the mix.
    void ToggleSound();

    static void Describe(ClassInfo<SoundToggle>& c);
};

}  // namespace bw
