/*
 * Connects on-screen controls to Input and ties each control to one pointer at a time. Enabling
 * registers the control, disabling removes it, and in between derived classes call TrackPointer
 * from HandleInput to learn where their pointer is. The package switch is a single flag shared by
 * all controls.
 */
#include "platform/input/TouchControl.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace bw {

namespace {
bool gPackageEnabled = true;
}

void TouchControl::SetPackageEnabled(bool enabled) { gPackageEnabled = enabled; }
bool TouchControl::PackageEnabled() { return gPackageEnabled; }

void TouchControl::OnEnable() {
    if (Input* input = GetEngine().GetSubsystem<Input>()) {
        input->AddControl(*this);
    } else {
        Log::Warning(TypeName() + " on \"" + Name() + "\": no Input service, it will not react to touches");
    }
}

void TouchControl::OnDisable() {
    if (Input* input = GetEngine().GetSubsystem<Input>()) input->RemoveControl(*this);
    // A capture kept past this point could match a later, unrelated touch with the same id.
    mCaptured = false;
}

bool TouchControl::TrackPointer(const Input& input, glm::vec2& position, bool& lifted) {
    lifted = false;
    if (mCaptured) {
        for (const Touch& t : input.Pointers()) {
            if (t.id != mCaptureId) continue;
            // Ended and cancelled pointers take the same way out as one missing from the list: the
            // capture drops and `position` is left unwritten.
            if (!t.IsDown()) break;
            position = t.position;
            return true;
        }
        mCaptured = false;
        return false;
    }
    for (const Touch& t : input.Pointers()) {
        // Testing `began` rather than IsDown() keeps out a finger that slides in from elsewhere,
        // yet accepts one that went down and up within this frame.
        if (t.began && Covers(t.position)) {
            mCaptured = true;
            mCaptureId = t.id;
            position = t.position;
            lifted = !t.IsDown();
            return true;
        }
    }
    return false;
}

}  // namespace bw
