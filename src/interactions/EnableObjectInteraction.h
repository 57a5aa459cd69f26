#pragma once

#include "interactions/Interaction.h"

namespace bw {

// Switches an object on or off Timer seconds after the press; only then do the sound and the follow-on step come. From
// the start step the object is inactive when DisableOnStart, active otherwise.
class EnableObjectInteraction : public Interaction {
  public:
    // The object switched; "Object" in scene data (a member of that name would hide Component::Object()).
    Ref<SceneObject> SwitchedObject;
    bool Enable = true;
    bool DisableOnStart = false;
    float Timer = 0;
    // Untag the object and remove the interaction after the switch.
    bool RemoveOnComplete = false;

    void OnStart() override;
    void HandleInteraction() override;
    void ToggleEnable();

    static void Describe(ClassInfo<EnableObjectInteraction>& c);
};

}  // namespace bw
