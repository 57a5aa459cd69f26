#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>

namespace bw {

class AudioSource;

// Plays the menu's button click on its object's sound source.
class ClickSound : public Component {
  public:
    std::string ButtonClickClip;

    void OnCreate() override;
    void PlayButtonClick();

    static void Describe(ClassInfo<ClickSound>& c);

  private:
    Ref<AudioSource> mSource;
};

}  // namespace bw
