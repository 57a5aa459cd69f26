#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

#include <vector>

namespace bw {

class Scene;

// A full-screen effect on the camera's image. Game code only switches it on and off (the component's enabled
// flag); the renderer applies every active filter, in scene order, with its parameters.
class ScreenFilter : public Component {
  public:
    float Intensity = 1;  // 0..1, how much of the effect is mixed in

    static void Describe(ClassInfo<ScreenFilter>& c);

    bool IsApplied() const { return IsActiveAndEnabled() && Intensity > 0; }
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }

    // The filters a renderer should apply this frame.
    static std::vector<ScreenFilter*> Applied(const Scene& scene);
};

}  // namespace bw
