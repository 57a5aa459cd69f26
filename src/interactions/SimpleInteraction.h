#pragma once

#include "interactions/Interaction.h"

namespace bw {

// Gives an object its sound (and, through an ItemInteract beside it, its score) and nothing else.
class SimpleInteraction : public Interaction {
  public:
    void HandleInteraction() override;

    static void Describe(ClassInfo<SimpleInteraction>& c);
};

}  // namespace bw
