#pragma once

#include "interactions/Interaction.h"

namespace bw {

// Removes a component for good (destroyed at the end of the frame, not merely disabled).
class DisableScriptInteraction : public Interaction {
  public:
    Ref<Component> Script;

    void HandleInteraction() override;

    static void Describe(ClassInfo<DisableScriptInteraction>& c);
};

}  // namespace bw
