#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace bw {

class Input;

// Base of the on-screen touch controls (the virtual joystick and the touch buttons). While enabled a control is
// registered with Input, which hands it this frame's touches at the start of every frame.
//
// Two switches stop a control from reacting to touches while it stays on screen: its own `Activated` flag and
// the package-wide switch SetPackageEnabled(false), which covers every control at once. A control that stops
// accepting input lets go of what it holds (the joystick centres, a held button releases).
class TouchControl : public Component {
  public:
    bool Activated = true;

    static void SetPackageEnabled(bool enabled);
    static bool PackageEnabled();
    bool AcceptsInput() const { return Activated && PackageEnabled(); }
    void SetActivated(bool activated) { Activated = activated; }

    // Whether a press at this screen point lands on the control (such presses are not picked in the scene).
    virtual bool Covers(glm::vec2 screenPosition) const = 0;
    // Called by Input during step 1 of every frame while the control is enabled, after the record is built from
    // keys, pads and held axes; a control under a finger may write it (the joystick sets its axes).
    virtual void HandleInput(Input& input) = 0;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(ClassInfo<TouchControl>& c) {
        c.Field("Activated", &TouchControl::Activated);
        c.Operation("SetActivated", &TouchControl::SetActivated);
    }

  protected:
    // The pointer (touch or mouse) this control follows, if any.
    int mCaptureId = 0;
    bool mCaptured = false;
    // Follows the captured pointer; false (and the capture dropped) once it has lifted or vanished. Without a
    // capture, takes the first pointer that began this frame inside the control; `lifted` says it also lifted
    // this frame (a quick tap), and the capture drops on the next call.
    bool TrackPointer(const Input& input, glm::vec2& position, bool& lifted);
    void DropCapture() { mCaptured = false; }
};

}  // namespace bw
