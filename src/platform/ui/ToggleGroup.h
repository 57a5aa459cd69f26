#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

#include <vector>

namespace bw {

class Toggle;

// Radio buttons: at most one of its toggles is on.
class ToggleGroup : public Component {
  public:
    bool AllowSwitchOff = false;

    // The toggles enabled in the group, in the order they joined.
    std::vector<Toggle*> Toggles() const;
    Toggle* ActiveToggle() const;
    bool AnyOn() const { return ActiveToggle() != nullptr; }
    void SetAllOff();

    static void Describe(ClassInfo<ToggleGroup>& c) { c.Field("AllowSwitchOff", &ToggleGroup::AllowSwitchOff); }

  private:
    friend class Toggle;
    void Join(Toggle& toggle);
    void Leave(Toggle& toggle);
    // `toggle` just went on: the others go off.
    void TurnedOn(Toggle& toggle);

    std::vector<Ref<Toggle>> mToggles;
};

}  // namespace bw
