/*
 * Holds an on/off state and keeps the checkmark, the group and the bindings in step with it.
 * Submit and the group change the state through SetIsOn. A toggle belongs to its group's list only
 * while active and enabled: OnEnable joins, OnDisable leaves, and SetGroup does both for a live
 * toggle.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace bw {

void Toggle::SetIsOnWithoutNotify(bool on) {
    mIsOn = on;
    ShowCheckmark();
}

void Toggle::SetIsOn(bool on) {
    if (on == mIsOn) return;
    SetIsOnWithoutNotify(on);
    // TurnedOn runs other toggles' bindings, which may destroy this one, so it is checked before
    // its members are used again.
    const Ref<Toggle> self(this);
    if (on && mGroup && IsActiveAndEnabled()) mGroup->TurnedOn(*this);
    if (self) CallAll(OnValueChanged, CallArg{on});
}

void Toggle::Submit() {
    if (!IsInteractable()) return;
    // Holds for Submit only; SetIsOn(false) can still leave the group with none on.
    if (mIsOn && mGroup && IsActiveAndEnabled() && !mGroup->AllowSwitchOff) return;
    SetIsOn(!mIsOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == mGroup.Get()) return;
    if (ToggleGroup* old = mGroup.Get(); old && IsActiveAndEnabled()) old->Leave(*this);
    mGroup = group;
    if (group && IsActiveAndEnabled()) {
        group->Join(*this);
        // The newcomer wins: toggles already on are switched off.
        if (mIsOn) group->TurnedOn(*this);
    }
}

void Toggle::OnCreate() { ShowCheckmark(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = mGroup.Get()) {
        group->Join(*this);
        if (mIsOn) group->TurnedOn(*this);
    }
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = mGroup.Get()) group->Leave(*this);
}

void Toggle::ShowCheckmark() {
    if (Graphic* mark = Checkmark.Get()) mark->SetEnabled(mIsOn);
}

void Toggle::Describe(ClassInfo<Toggle>& c) {
    c.Base<Selectable>();
    c.Field("IsOn", &Toggle::mIsOn);
    c.Field("OnValueChanged", &Toggle::OnValueChanged);
    c.Field("Checkmark", &Toggle::Checkmark);
    c.Field("Group", &Toggle::mGroup);
    c.Operation("SetIsOn", &Toggle::SetIsOn);
}

}  // namespace bw
