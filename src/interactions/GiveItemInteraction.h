#pragma once

#include "interactions/Interaction.h"

#include <string>

namespace bw {

class Text;

// Shows an item that was hidden from the start (a present, a biscuit in a hand) with a line in the shared
// bubble, and starts the follow-on at once.
class GiveItemInteraction : public Interaction {
  public:
    static constexpr float BubbleSeconds = 5.0f;

    Ref<SceneObject> Item;
    std::string MessageText;
    // Run-time: the text of "GameTalkText", looked up at the start step.
    Ref<Text> SpeedBubbleLabel;
    // One use only: the component goes and the object is untagged when the bubble closes.
    bool RemoveAfterShow = false;

    void OnStart() override;
    void HandleInteraction() override;
    void HideBubble();

    static void Describe(ClassInfo<GiveItemInteraction>& c);
};

}  // namespace bw
