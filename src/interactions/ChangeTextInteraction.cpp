/*
 * Puts one string into whichever of the two text targets is set, the screen text through its
 * setter and the world text by its field, then runs the follow-on even if neither is set.
 */
#include "interactions/ChangeTextInteraction.h"

#include "platform/graphics/TextMesh.h"
#include "platform/ui/Text.h"

namespace bw {

void ChangeTextInteraction::HandleInteraction() {
    if (Text* text = TextToChange.Get()) text->SetText(NewText);
    if (TextMesh* mesh = TextMeshText.Get()) mesh->Text = NewText;
    HandleFollowOnInteraction();
}

void ChangeTextInteraction::Describe(ClassInfo<ChangeTextInteraction>& c) {
    c.Base<Interaction>();
    c.Field("TextToChange", &ChangeTextInteraction::TextToChange);
    c.Field("TextMeshText", &ChangeTextInteraction::TextMeshText);
    c.Field("NewText", &ChangeTextInteraction::NewText);
}

}  // namespace bw
