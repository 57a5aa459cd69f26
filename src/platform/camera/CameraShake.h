#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

class Scene;

// Shakes the camera on its object for a moment: a big knock, an explosion. The shake moves only what the camera
// shows (Camera's shake offset), never its transform, so the rig, the physics and replays see nothing of it. The
// offset starts at `amplitude` metres, dies away over `seconds` of game time and is exactly zero at the end. A
// shake while one runs keeps the stronger of the two and the longer of the remaining times.
class CameraShake : public Component {
  public:
    void Shake(float amplitude, float seconds);
    bool Shaking() const { return mRemaining > 0; }

    // Shakes the main camera, adding a CameraShake to its object the first time. Nothing without a camera or with
    // an amplitude or time that is not above 0.
    static void ShakeMain(float amplitude, float seconds = cDefaultSeconds);

    static constexpr float cDefaultSeconds = 0.45f;

    void OnLateFrame() override;
    void OnDisable() override;
    static void Describe(ClassInfo<CameraShake>& c);

  private:
    void Apply(float strength);

    float mAmplitude = 0;
    float mSeconds = 0;
    float mRemaining = 0;
    float mElapsed = 0;
};

}  // namespace bw
