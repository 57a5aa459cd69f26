#pragma once

#include "platform/input/ScreenRect.h"
#include "platform/input/TouchControl.h"

#include <cstdint>
#include <string>

namespace bw {

// An on-screen button over `Rect`, shifted by its screen offsets (pixels, Y downwards). A touch or the pointer
// that begins on it presses it; it stays held until that finger lifts, wherever it has moved. Press() and
// Release() do the same from code (the runner's `press NAME`).
//
// A press sends `Message` to every component of `Receiver` (SceneObject::SendMessage); a release sends
// `ReleaseMessage` when it is set. The receiver may be changed at any time with SetReceiver. While it does not
// accept input (Activated off, or the package switch off) it stays where it is but ignores touches and presses,
// and a held press is released.
//
// Pressed() and Released() are true for the frame in which that happened (presses from touches and the
// runner happen during the frame's input step, so physics steps see them too).
class TouchButton : public TouchControl {
  public:
    ScreenRect Rect{1100.0f, 560.0f, 120.0f, 120.0f};
    float HorizontalOffset = 0;
    float VerticalOffset = 0;
    std::string Message;
    std::string ReleaseMessage;
    Ref<SceneObject> Receiver;

    void SetReceiver(Ref<SceneObject> receiver) { Receiver = receiver; }
    float GetVerticalOffset() const { return VerticalOffset; }
    void SetVerticalOffset(float offset) { VerticalOffset = offset; }
    ScreenRect ScreenArea() const { return Rect.Moved({HorizontalOffset, VerticalOffset}); }

    void Press();
    void Release();
    bool Held() const { return mHeld; }
    bool Pressed() const;
    bool Released() const;

    bool Covers(glm::vec2 screenPosition) const override;
    void HandleInput(Input& input) override;
    void OnDisable() override;

    static void Describe(ClassInfo<TouchButton>& c);

  private:
    void Send(const std::string& message);
    uint64_t Frame() const;

    bool mHeld = false;
    uint64_t mPressedFrame = UINT64_MAX;
    uint64_t mReleasedFrame = UINT64_MAX;
};

}  // namespace bw
