#pragma once

#include "platform/tween/TweenRecord.h"

namespace bw {

class SceneObject;

// The shake given to rides and shaking props: a repeating rotation swing about the object's local right axis
// whose size dies away over five seconds. The repeating swing is left running (at rest) afterwards.
class ShakeEffect {
  public:
    static constexpr float cSwingSeconds = 0.32f;
    static constexpr float cFadeSeconds = 5.0f;

    // Degrees of the swing at its start; the same for every object.
    static float Amplitude();
    // Returns the id of the repeating swing (0 without a tween system).
    static TweenId Start(SceneObject& object);

  private:
    // Two-dimensional gradient noise mapped to 0..1.
    static float Noise(float x, float y);
};

}  // namespace bw
