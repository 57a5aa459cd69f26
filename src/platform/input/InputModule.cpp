/*
 * Registers the on-screen control components by name, along with a reset that restores their
 * shared state.
 */
#include "platform/input/InputModule.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Statics.h"
#include "platform/input/TouchButton.h"
#include "platform/input/VirtualJoystick.h"

namespace bw {

void RegisterInputModule() {
    static bool registered = false;
    // A second call stops here, so neither the classes nor the reset below are registered twice.
    if (registered) return;
    registered = true;
    auto& registry = ComponentRegistry::Instance();
    registry.Register<VirtualJoystick>("VirtualJoystick");
    registry.Register<TouchButton>("TouchButton");
    Statics::RegisterReset([] {
        TouchControl::SetPackageEnabled(true);
        VirtualJoystick::MoveStartEvents().Clear();
        VirtualJoystick::MoveEvents().Clear();
        VirtualJoystick::MoveEndEvents().Clear();
        VirtualJoystick::ResetStatics();
    });
}

}  // namespace bw
