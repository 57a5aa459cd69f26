#pragma once

#include "interactions/Interaction.h"

#include <vector>

namespace bw {

class Animator;

// The pet digs a sand castle: facing it, it punches three times per piece while the sand sprays, and each hidden piece
// appears in turn; at the end the pet idles and a partner cheers. A press while the castle is being built is ignored.
class BuildSandCastleInteraction : public Interaction {
  public:
    static constexpr std::string_view PunchTrigger = "trigger_punch";
    static constexpr std::string_view IdleTrigger = "trigger_idle";
    static constexpr std::string_view ExcitedTrigger = "trigger_excited";

    std::vector<Ref<SceneObject>> SandCastlePieces;
    Ref<SceneObject> SandParticles;
    // Seconds of work per piece: three punches a third of it apart, then half of it until the next piece.
    float BuildPieceWaitTime = 2;
    Ref<Animator> PartnerAnimator;
    bool RemoveAfterShow = true;
    Ref<SceneObject> AutoCamPoint;

    void HandleInteraction() override;
    bool IsBuilding() const { return mBuilding; }

    static void Describe(ClassInfo<BuildSandCastleInteraction>& c);

  private:
    Routine Build();
    // The pet model's animator, when the level controller has a pet.
    Animator* FacePet();

    bool mBuilding = false;
};

}  // namespace bw
