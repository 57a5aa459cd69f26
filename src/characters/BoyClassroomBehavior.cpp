/*
 * Counts the disturbance and sets the pupil's world height to 0, keeping x and z, so a repeat
 * leaves him in place.
 */
#include "characters/BoyClassroomBehavior.h"

namespace bw {

void BoyClassroomBehavior::HandleInteraction() {
    CountBehaviourInteraction();
    glm::vec3 position = GetTransform().Position();
    position.y = 0.0f;
    GetTransform().SetPosition(position);
}

void BoyClassroomBehavior::Describe(ClassInfo<BoyClassroomBehavior>& c) { c.Base<PeopleBehavior>(); }

}  // namespace bw
