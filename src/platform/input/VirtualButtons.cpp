/*
 * Keeps a rectangle and three state flags per name and recomputes the flags from the pointer list
 * once per Evaluate call. Queries only read what the last Evaluate left, and a name that is not
 * registered answers false. No finger is captured: sliding into a rectangle presses the button,
 * and sliding out releases it.
 */
#include "platform/input/VirtualButtons.h"

namespace bw {

void VirtualButtons::Register(std::string_view name, const ScreenRect& rect) {
    auto it = mButtons.find(name);
    // The string key is built only for a new name; an existing entry keeps its flags, so moving a
    // held button does not by itself count as a new press.
    if (it == mButtons.end()) it = mButtons.emplace(std::string(name), Button{}).first;
    it->second.rect = rect;
}

bool VirtualButtons::Update(std::string_view name, const ScreenRect& rect) {
    auto it = mButtons.find(name);
    if (it == mButtons.end()) return false;
    it->second.rect = rect;
    return true;
}

void VirtualButtons::Unregister(std::string_view name) {
    // The state goes with the entry, so a button removed while held never reports a release.
    if (auto it = mButtons.find(name); it != mButtons.end()) mButtons.erase(it);
}

bool VirtualButtons::IsRegistered(std::string_view name) const { return Find(name) != nullptr; }

const VirtualButtons::Button* VirtualButtons::Find(std::string_view name) const {
    auto it = mButtons.find(name);
    return it == mButtons.end() ? nullptr : &it->second;
}

bool VirtualButtons::Held(std::string_view name) const {
    const Button* b = Find(name);
    return b && b->held;
}
bool VirtualButtons::Pressed(std::string_view name) const {
    const Button* b = Find(name);
    return b && b->pressed;
}
bool VirtualButtons::Released(std::string_view name) const {
    const Button* b = Find(name);
    return b && b->released;
}

void VirtualButtons::Evaluate(const std::vector<Touch>& pointers) {
    for (auto& [name, button] : mButtons) {
        bool held = false;
        for (const Touch& t : pointers) {
            if (t.IsDown() && button.rect.Contains(t.position)) held = true;
        }
        // Both edges compare with the previous frame's `held`, so that is overwritten last. A
        // finger resting for two frames gives pressed then held only; the frame after it leaves
        // gives released.
        button.pressed = held && !button.held;
        button.released = !held && button.held;
        button.held = held;
    }
}

}  // namespace bw
