/*
 * Turns a captured finger, or calls from code, into one held state and the messages that go with
 * its changes. HandleInput asks TrackPointer for the finger and funnels into Press and Release,
 * the same two methods code calls, so mHeld guards both routes against doubled messages. Press and
 * Release stamp the current frame number, and Pressed and Released compare against it, so nothing
 * has to be reset between frames.
 */
#include "platform/input/TouchButton.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

namespace bw {

void TouchButton::Describe(ClassInfo<TouchButton>& c) {
    c.Base<TouchControl>();
    c.Field("Rect", &TouchButton::Rect);
    c.Field("HorizontalOffset", &TouchButton::HorizontalOffset);
    c.Field("VerticalOffset", &TouchButton::VerticalOffset);
    c.Field("Message", &TouchButton::Message);
    c.Field("ReleaseMessage", &TouchButton::ReleaseMessage);
    c.Field("Receiver", &TouchButton::Receiver);
    c.Operation("Press", &TouchButton::Press);
    c.Operation("Release", &TouchButton::Release);
    c.Operation("SetVerticalOffset", &TouchButton::SetVerticalOffset);
}

uint64_t TouchButton::Frame() const { return GetEngine().GetTime().FrameCount(); }
bool TouchButton::Pressed() const { return mPressedFrame == Frame(); }
bool TouchButton::Released() const { return mReleasedFrame == Frame(); }

bool TouchButton::Covers(glm::vec2 screenPosition) const { return ScreenArea().Contains(screenPosition); }

void TouchButton::Press() {
    if (!AcceptsInput()) {
        Log::Info("TouchButton \"" + Name() + "\" ignored a press: its input handling is off");
        return;
    }
    // State is updated before Send, so a receiver that asks Held() or Pressed() while handling the
    // message gets the new answer.
    if (mHeld) return;
    mHeld = true;
    mPressedFrame = Frame();
    Send(Message);
}

void TouchButton::Release() {
    if (!mHeld) return;
    mHeld = false;
    // After a release from code the finger may still be down; without its capture it cannot press
    // again until a new touch begins.
    DropCapture();
    mReleasedFrame = Frame();
    Send(ReleaseMessage);
}

void TouchButton::Send(const std::string& message) {
    if (message.empty()) return;
    SceneObject* receiver = Receiver.Get();
    if (!receiver) {
        Log::Warning("TouchButton \"" + Name() + "\" has no receiver for \"" + message + "\"");
        return;
    }
    receiver->SendMessage(message);
}

void TouchButton::HandleInput(Input& input) {
    if (!AcceptsInput()) {
        Release();
        return;
    }
    // TrackPointer clears mCaptured when the finger goes, so the old value is what tells a lifted
    // finger from a press made by code, which has no capture and stays held.
    const bool wasCaptured = mCaptured;
    glm::vec2 position;
    bool lifted = false;  // a quick tap: pressed now, released on the next frame
    if (TrackPointer(input, position, lifted)) {
        if (!wasCaptured) {
            mHeld = false;  // a finger takes over a press made from code
            Press();
        }
    } else if (wasCaptured) {
        Release();
    }
}

void TouchButton::OnDisable() {
    // The base unregisters the control and drops the finger first; Release then still sends
    // ReleaseMessage, also for a press made from code.
    TouchControl::OnDisable();
    if (mHeld) Release();
}

}  // namespace bw
