#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

namespace bw {

// Demo: a routine that switches `Target` on and off every `Interval` seconds. Put it on another object than
// its target: deactivating its own object would end the routine.
class Blinker : public Component {
  public:
    Ref<SceneObject> Target;
    float Interval = 1.0f;

    int Toggles() const { return mToggles; }

    void OnStart() override;
    Status Validate() const override;
    static void Describe(ClassInfo<Blinker>& c);

  private:
    Routine Blink();
    int mToggles = 0;
};

}  // namespace bw
