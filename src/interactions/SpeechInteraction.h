#pragma once

#include "interactions/Interaction.h"

#include <string>

namespace bw {

class Text;

// A line of speech in the shared bubble for 5 s. The follow-on starts when the bubble closes, and the sparkle
// stays: a person who talks is still worth visiting.
class SpeechInteraction : public Interaction {
  public:
    static constexpr float BubbleSeconds = 5.0f;

    std::string MessageText;
    // One use only: the component goes when its bubble closes (the object keeps its tag).
    bool DestroyAfter = false;
    // Run-time: the text of "GameTalkText", looked up at every start.
    Ref<Text> SpeedBubbleLabel;

    void HandleInteraction() override;
    void HideBubble();
    // The follow-on, without removing the sparkle.
    void HandleFollowOnInteraction();

    static void Describe(ClassInfo<SpeechInteraction>& c);
};

}  // namespace bw
