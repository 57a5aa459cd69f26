#pragma once

#include "interactions/Interaction.h"

namespace bw {

// Makes the people listed in the object's EmotionTrigger react, Delay seconds after the press.
class EmoteInteraction : public Interaction {
  public:
    float Delay = 0;
    // One use only: the interaction removes itself and untags the object.
    bool RemoveAfterShow = false;

    void HandleInteraction() override;
    void Emote();

    static void Describe(ClassInfo<EmoteInteraction>& c);
};

}  // namespace bw
