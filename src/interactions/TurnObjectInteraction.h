#pragma once

#include "interactions/Interaction.h"

#include <glm/glm.hpp>

namespace bw {

// Turns a part (a door) about an axis in its own frame by OpenDoorAngle over OpenDoorSpeed seconds; the follow-on step
// comes FollowOnWaitTime after the press. Each press turns it by the angle again.
class TurnObjectInteraction : public Interaction {
  public:
    Ref<SceneObject> OpenItem;
    float FollowOnWaitTime = 3;
    // Seconds of the turn.
    float OpenDoorSpeed = 2;
    float OpenDoorAngle = 60;
    // Rotation axis in OpenItem's local frame; its length does not matter.
    glm::vec3 OpenDoorFromPoint{0.0f, 10.0f, 0.0f};
    // Untag the object after one use.
    bool RemoveInteraction = false;

    void HandleInteraction() override;

    static void Describe(ClassInfo<TurnObjectInteraction>& c);

  private:
    // The deferred follow-on step, called by name as "FollowOnInteraction".
    void RunFollowOn() { HandleFollowOnInteraction(); }
};

}  // namespace bw
