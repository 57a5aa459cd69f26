/*
 * Turns the object a little each frame in proportion to the frame time: at 30 degrees per second,
 * a 0.1-second frame adds 3 degrees.
 */
#include "frontend/TurnTable.h"

#include "platform/core/Engine.h"

#include <glm/gtc/quaternion.hpp>

namespace bw {

void TurnTable::OnFrame() {
    const float step = glm::radians(DegreesPerSecond * GetEngine().GetTime().DeltaTime());
    Transform& t = GetTransform();
    t.SetLocalRotation(glm::angleAxis(step, glm::vec3(0, 1, 0)) * t.LocalRotation());
}

void TurnTable::Describe(ClassInfo<TurnTable>& c) { c.Field("DegreesPerSecond", &TurnTable::DegreesPerSecond); }

}  // namespace bw
