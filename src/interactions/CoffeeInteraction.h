#pragma once

#include "interactions/ScreenFilterInteraction.h"

namespace bw {

// A drink that puts the dream distortion on the view for a while (see ScreenFilterInteraction).
class CoffeeInteraction : public ScreenFilterInteraction {
  public:
    void StartFilter() { BeginFilter(); }
    void StopFilter() { EndFilter(); }

    static void Describe(ClassInfo<CoffeeInteraction>& c);

  protected:
    std::string_view StartOperation() const override { return "StartFilter"; }
    std::string_view StopOperation() const override { return "StopFilter"; }
    ScreenFilter* FindSceneFilter() const override;
};

}  // namespace bw
