#pragma once

#include "interactions/Interaction.h"

namespace bw {

// Shows something elsewhere: the follow camera takes AutoCamPoint for ResetTime seconds, then comes back to the
// pet and the follow-on starts. A press while the camera is away is ignored, so the pet gets its camera back
// ResetTime after the press that sent it and the follow-on runs once.
class MoveCameraInteraction : public Interaction {
  public:
    Ref<SceneObject> AutoCamPoint;
    float ResetTime = 3;

    void HandleInteraction() override;
    void SetCameraBack();

    bool Showing() const { return mShowing; }

    static void Describe(ClassInfo<MoveCameraInteraction>& c);

  private:
    bool mShowing = false;
    bool mWarnedNoCamera = false;
};

}  // namespace bw
