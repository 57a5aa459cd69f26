#pragma once

#include "interactions/EmoteListener.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <vector>

namespace bw {

// On something the pet can disturb (an item to knock over, a mirror, a stove, a barrel, a golf ball): the people
// who care about it. Emote() is called by the knock, emote, fire and explosion kinds on the same object.
class EmotionTrigger : public Component, public EmoteListener {
  public:
    // Each entry's EmotionHandler reacts, in order; an entry without one (or gone) is passed over.
    std::vector<Ref<SceneObject>> CharactersToEmote;

    void Emote() override;

    static void Describe(ClassInfo<EmotionTrigger>& c);
};

}  // namespace bw
