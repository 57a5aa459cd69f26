#pragma once

#include "interactions/Interaction.h"

namespace bw {

// A placeholder kind: every operation does nothing, so its object takes part in scoring and follow-on wiring
// only through its other components.
class WinItemInteraction : public Interaction {
  public:
    void HandleInteraction() override;
    void HideBubble();
    void PutItemOnPet();

    static void Describe(ClassInfo<WinItemInteraction>& c);
};

}  // namespace bw
