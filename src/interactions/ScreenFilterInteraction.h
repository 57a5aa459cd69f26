#pragma once

#include "interactions/Interaction.h"

#include <string_view>

namespace bw {

class ScreenFilter;

// What the drink kinds share: StartDelay after the press a full-screen filter goes on, with the sound, and it stays
// EndDelay seconds. A press while it is on keeps it on for EndDelay from the latest start. Without a CameraFilter set,
// the scene's first filter of the kind's class is used.
class ScreenFilterInteraction : public Interaction {
  public:
    Ref<ScreenFilter> CameraFilter;
    float StartDelay = 1;
    float EndDelay = 5;

    void HandleInteraction() override;

    static void Describe(ClassInfo<ScreenFilterInteraction>& c);

  protected:
    // Names of the deferred start and stop operations of the concrete kind.
    virtual std::string_view StartOperation() const = 0;
    virtual std::string_view StopOperation() const = 0;
    // The scene's filter used when CameraFilter is unset.
    virtual ScreenFilter* FindSceneFilter() const = 0;

    void BeginFilter();
    void EndFilter();

  private:
    ScreenFilter* Filter();
};

}  // namespace bw
