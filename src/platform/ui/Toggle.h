#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/ToggleGroup.h"

#include <vector>

namespace bw {

class Graphic;

// An on/off switch. A tap flips it; every change (from a tap or SetIsOn) calls the OnValueChanged bindings, each
// with the new state when its own argument is none. Checkmark (if set) is enabled exactly while it is on.
// In a ToggleGroup, switching one on switches the others off, and a tap cannot switch the last one off unless the
// group allows it.
class Toggle : public Selectable {
  public:
    std::vector<CallBinding> OnValueChanged;
    Ref<Graphic> Checkmark;

    bool IsOn() const { return mIsOn; }
    void SetIsOn(bool on);
    // Changes the state and the checkmark without calling the bindings or touching the group.
    void SetIsOnWithoutNotify(bool on);
    void Submit() override;

    ToggleGroup* Group() const { return mGroup.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(ClassInfo<Toggle>& c);

  private:
    void ShowCheckmark();

    bool mIsOn = true;
    Ref<ToggleGroup> mGroup;
};

}  // namespace bw
