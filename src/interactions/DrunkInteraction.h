#pragma once

#include "interactions/ScreenFilterInteraction.h"

namespace bw {

// A drink that puts the drunk wobble on the view for a while (see ScreenFilterInteraction).
class DrunkInteraction : public ScreenFilterInteraction {
  public:
    void StartDrunk() { BeginFilter(); }
    void StopDrunk() { EndFilter(); }

    static void Describe(ClassInfo<DrunkInteraction>& c);

  protected:
    std::string_view StartOperation() const override { return "StartDrunk"; }
    std::string_view StopOperation() const override { return "StopDrunk"; }
    ScreenFilter* FindSceneFilter() const override;
};

}  // namespace bw
