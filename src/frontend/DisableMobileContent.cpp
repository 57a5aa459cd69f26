/*
 * Switches its direct children on or off as a group: creation turns them all on, and
 * UpdateControlStatus later acts only when the wanted flag differs from the last one applied.
 */
#include "frontend/DisableMobileContent.h"

namespace bw {

void DisableMobileContent::Apply(bool active) {
    for (Transform* child : GetTransform().Children()) child->Object().SetActive(active);
    mobileControlsPreviousState = active;
}

void DisableMobileContent::OnCreate() {
    // Overrides whatever the field held before, so the controls start switched on.
    enableMobileControls = true;
    Apply(true);
}

void DisableMobileContent::UpdateControlStatus() {
    if (enableMobileControls != mobileControlsPreviousState) Apply(enableMobileControls);
}

void DisableMobileContent::Describe(ClassInfo<DisableMobileContent>& c) {
    c.Field("enableMobileControls", &DisableMobileContent::enableMobileControls);
    c.Operation("UpdateControlStatus", &DisableMobileContent::UpdateControlStatus);
}

}  // namespace bw
