#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

// Makes a menu button bounce to catch the eye: the trigger "pressed_trigger" on the button's animator when it has
// one, else a short scale punch of the button itself.
class ButtonBounce : public Component {
  public:
    static constexpr std::string_view PressedTrigger = "pressed_trigger";

    void PressButton();
    void PressButtonDelayed(float delay);

    static void Describe(ClassInfo<ButtonBounce>& c);
};

}  // namespace bw
