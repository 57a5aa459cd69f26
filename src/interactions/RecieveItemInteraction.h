#pragma once

#include "interactions/Interaction.h"

#include <string>

namespace bw {

class Text;

// A person hands the pet something: a line in the bubble the scene names, the person's own "give" animation,
// and, with DropItem, the held item let go DropItemDelay seconds later to fall for the pet. No sound and no
// follow-on.
class RecieveItemInteraction : public Interaction {
  public:
    static constexpr float BubbleSeconds = 5.0f;

    // Held by the person (a child of it, with a kinematic rigid body) until dropped.
    Ref<SceneObject> Item;
    std::string MessageText;
    // Set in the scene; this kind does not look the bubble up.
    Ref<Text> SpeedBubbleLabel;
    // Kept for scene data; the behaviour does not read it.
    bool RemoveAfterShow = false;
    bool DropItem = false;
    float DropItemDelay = 0;
    // Trigger of the person's own animator at the start; empty plays nothing.
    std::string GiverStartAnimTrigger;

    void HandleInteraction() override;
    void HandleDropItem();
    void HideBubble();

    static void Describe(ClassInfo<RecieveItemInteraction>& c);
};

}  // namespace bw
