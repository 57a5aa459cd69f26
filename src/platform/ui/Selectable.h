#pragma once

#include "platform/ui/UIBehaviour.h"

#include <glm/glm.hpp>

#include <vector>

namespace bw {

class Graphic;

// Base of the controls a tap works: Button, Toggle, InputField. A control is interactable while its flag is on
// and it is enabled on an active object; otherwise it ignores taps (its graphic still blocks them) and shows
// DisabledColor. Its look is a tint on TargetGraphic (default: the graphic on its own object).
class Selectable : public UIBehaviour {
  public:
    Selectable() : UIBehaviour(Kind::Selectable) {}
    glm::vec4 NormalColor{1.0f};
    glm::vec4 PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<Graphic> TargetGraphic;
    // For the keyboard and a gamepad (see UISystem): the control highlighted first on its panel, and the one that
    // "Cancel" (Escape, the back key, the pad's B) works, such as a panel's back or close button.
    bool Default = false;
    bool Cancel = false;

    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool interactable);
    // Interactable, enabled and on an active object: taps and presses by name reach it.
    bool IsInteractable() const { return mInteractable && IsActiveAndEnabled(); }
    bool IsPressed() const { return mPressed; }
    glm::vec4 CurrentColor() const;

    // What UISystem does with a pointer: down and up over the control, and a tap (down and up on it) or a press
    // by name, which does the control's action.
    void PointerDown();
    void PointerUp();
    virtual void Submit() = 0;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(ClassInfo<Selectable>& c);

  protected:
    // Calls each binding; one whose constant argument is none gets `value` (the toggle's state, the text).
    static void CallAll(const std::vector<CallBinding>& bindings, const CallArg& value);

  private:
    void UpdateLook();
    Graphic* Target() const;

    bool mInteractable = true;
    bool mPressed = false;
};

}  // namespace bw
