/*
 * Keeps a control's pressed and interactable state and shows it as a tint. State changes made
 * through these methods end in UpdateLook, which picks a colour with CurrentColor and hands it to
 * the target graphic, if there is one. Derived controls use CallAll to run their bindings.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/Graphic.h"

namespace bw {

void Selectable::SetInteractable(bool interactable) {
    if (interactable == mInteractable) return;
    mInteractable = interactable;
    // Without this, a control switched off in mid-press would show PressedColor when switched on
    // again.
    if (!interactable) mPressed = false;
    UpdateLook();
}

glm::vec4 Selectable::CurrentColor() const {
    if (!IsInteractable()) return DisabledColor;
    return mPressed ? PressedColor : NormalColor;
}

void Selectable::PointerDown() {
    if (!IsInteractable()) return;
    mPressed = true;
    UpdateLook();
}

void Selectable::PointerUp() {
    // Tests the press rather than IsInteractable, so a release with no accepted press before it
    // changes nothing.
    if (!mPressed) return;
    mPressed = false;
    UpdateLook();
}

void Selectable::OnEnable() {
    // The base call marks cached draw orders as out of date, so overrides must keep it.
    UIBehaviour::OnEnable();
    UpdateLook();
}

void Selectable::OnDisable() {
    UIBehaviour::OnDisable();
    mPressed = false;
    UpdateLook();
}

Graphic* Selectable::Target() const {
    if (Graphic* g = TargetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::UpdateLook() {
    if (Graphic* g = Target()) g->SetTint(CurrentColor());
}

void Selectable::CallAll(const std::vector<CallBinding>& bindings, const CallArg& value) {
    // A copy: a bound operation may change the list.
    const std::vector<CallBinding> calls = bindings;
    for (const CallBinding& b : calls) {
        if (std::holds_alternative<std::monostate>(b.arg)) {
            // Filled in on another copy, so the stored binding keeps its empty argument and takes
            // the new value next time.
            CallBinding withValue = b;
            withValue.arg = value;
            withValue.Call();
        } else {
            b.Call();
        }
    }
}

void Selectable::Describe(ClassInfo<Selectable>& c) {
    c.Base<UIBehaviour>();
    c.Field("Interactable", &Selectable::mInteractable);
    c.Field("NormalColor", &Selectable::NormalColor);
    c.Field("PressedColor", &Selectable::PressedColor);
    c.Field("DisabledColor", &Selectable::DisabledColor);
    c.Field("TargetGraphic", &Selectable::TargetGraphic);
    c.Field("Default", &Selectable::Default);
    c.Field("Cancel", &Selectable::Cancel);
    c.Operation("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace bw
