#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/tween/TweenRecord.h"

#include <string_view>

namespace bw {

class Button;
class TouchButton;

// Makes a button bounce: on every click of the Button on its object, every press of a TouchButton on it, and
// whenever PressButton is called (a menu button catching the eye). With an animator on the button that is the
// trigger "pressed_trigger"; else a quick punch of its scale up to BounceScale and back, exactly to 1, over
// BounceSeconds each way in real time (a paused game's panel bounces too): the UIRect's scale for a UI element,
// the transform's for an object in the world.
class ButtonBounce : public Component {
  public:
    static constexpr std::string_view PressedTrigger = "pressed_trigger";

    float BounceScale = 1.12f;
    float BounceSeconds = 0.08f;

    void PressButton();
    void PressButtonDelayed(float delay);

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnFrame() override;
    Status Validate() const override;
    static void Describe(ClassInfo<ButtonBounce>& c);

  private:
    void SetScale(float scale);
    void Listen();

    Ref<Button> mButton;
    int mListener = 0;
    Ref<TouchButton> mTouch;
    bool mTouchLooked = false;  // mTouch is looked up once per enabling
    bool mTouchHeld = false;
    TweenId mTween = 0;
};

}  // namespace bw
