#pragma once

#include "interactions/Interaction.h"

#include <string>

namespace bw {

class Text;
class TextMesh;

// Writes NewText into a screen text and a world-space text, each when set.
class ChangeTextInteraction : public Interaction {
  public:
    Ref<Text> TextToChange;
    Ref<TextMesh> TextMeshText;
    std::string NewText;

    void HandleInteraction() override;

    static void Describe(ClassInfo<ChangeTextInteraction>& c);
};

}  // namespace bw
