/*
 * Ties the shared screen filter logic to the scene's WobbleFilter and registers its two operations
 * under the same names that StartOperation() and StopOperation() return.
 */
#include "interactions/DrunkInteraction.h"

#include "platform/core/Scene.h"
#include "platform/effects/WobbleFilter.h"

namespace bw {

ScreenFilter* DrunkInteraction::FindSceneFilter() const { return GetScene().FindComponent<WobbleFilter>(true); }

void DrunkInteraction::Describe(ClassInfo<DrunkInteraction>& c) {
    c.Base<ScreenFilterInteraction>();
    c.Operation("StartDrunk", &DrunkInteraction::StartDrunk);
    c.Operation("StopDrunk", &DrunkInteraction::StopDrunk);
}

}  // namespace bw
