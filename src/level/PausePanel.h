#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <cstdint>

namespace bw {

// The pause panel of a place, on the root of its template: while it is up game time stands still. Its buttons
// call Resume (or Escape again) and Quit; its home button is a HomeButton, which lets time run on its way.
class PausePanel : public Component {
  public:
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;

    // Game time runs again at the scale it had before the pause, and the panel goes.
    void Resume();
    void Quit();

    static void Describe(ClassInfo<PausePanel>& c);

  private:
    float mScaleBefore = 1.0f;
    uint64_t mOpenedFrame = 0;
    bool mOpen = false;
};

}  // namespace bw
