/*
 * Gives the base class the scene's distortion filter and registers both operations under the names
 * that `StartOperation` and `StopOperation` return, so these strings must stay equal.
 */
#include "interactions/CoffeeInteraction.h"

#include "platform/core/Scene.h"
#include "platform/effects/DistortionFilter.h"

namespace bw {

ScreenFilter* CoffeeInteraction::FindSceneFilter() const { return GetScene().FindComponent<DistortionFilter>(true); }

void CoffeeInteraction::Describe(ClassInfo<CoffeeInteraction>& c) {
    c.Base<ScreenFilterInteraction>();
    c.Operation("StartFilter", &CoffeeInteraction::StartFilter);
    c.Operation("StopFilter", &CoffeeInteraction::StopFilter);
}

}  // namespace bw
