#pragma once

#include "interactions/Interaction.h"

namespace bw {

// Tips the chemical glass over (its gravity goes on and its fumes stop); a second later the object's fires light, a
// second after that the people listed in its EmotionTrigger react.
class StartFireInteraction : public Interaction {
  public:
    static constexpr std::string_view GlassSmokeName = "SmokeParticle";
    static constexpr std::string_view FireNames[] = {"Fire1", "Fire2"};
    static constexpr float cFireDelay = 1.0f;
    static constexpr float cEmoteDelay = 2.0f;

    Ref<SceneObject> ChemicalGlass;

    void HandleInteraction() override;
    void StartFire();
    void Emote();

    static void Describe(ClassInfo<StartFireInteraction>& c);
};

}  // namespace bw
