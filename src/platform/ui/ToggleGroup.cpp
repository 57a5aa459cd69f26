/*
 * Keeps the joined toggles and switches the others off when one goes on. The loops walk the copy
 * Toggles() returns, because SetIsOn runs bindings that may change mToggles.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

#include <algorithm>

namespace bw {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : mToggles) {
        // Refs that no longer lead to a toggle are skipped, not erased.
        if (Toggle* toggle = t.Get()) out.push_back(toggle);
    }
    return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : Toggles()) {
        if (t->IsOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllOff() {
    for (Toggle* t : Toggles()) t->SetIsOn(false);
}

void ToggleGroup::Join(Toggle& toggle) {
    const Ref<Toggle> ref(toggle);
    if (std::find(mToggles.begin(), mToggles.end(), ref) == mToggles.end()) mToggles.push_back(ref);
}

void ToggleGroup::Leave(Toggle& toggle) { std::erase(mToggles, Ref<Toggle>(toggle)); }

void ToggleGroup::TurnedOn(Toggle& toggle) {
    for (Toggle* other : Toggles()) {
        // Switching off does not itself call TurnedOn, so this does not recurse.
        if (other != &toggle && other->IsOn()) other->SetIsOn(false);
    }
}

}  // namespace bw
