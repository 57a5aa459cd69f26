#pragma once

#include "platform/input/ScreenRect.h"
#include "platform/input/Touch.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Buttons by name over screen rectangles, for code that asks "is Fire1 held?" without knowing which on-screen
// element stands for it. A button is held while any touch or the primary pointer that is down lies inside its
// rectangle; pressed and released are the frames it changed. Input re-evaluates every button at the start of
// each frame; a button registered or moved mid-frame counts from the next frame.
class VirtualButtons {
  public:
    // Registers (or re-registers, keeping its state) a button over `rect`.
    void Register(std::string_view name, const ScreenRect& rect);
    // Moves a registered button; false when there is none by that name.
    bool Update(std::string_view name, const ScreenRect& rect);
    void Unregister(std::string_view name);
    bool IsRegistered(std::string_view name) const;

    bool Held(std::string_view name) const;
    bool Pressed(std::string_view name) const;
    bool Released(std::string_view name) const;

    void Clear() { mButtons.clear(); }
    // Called by Input with this frame's touches and pointer.
    void Evaluate(const std::vector<Touch>& pointers);

  private:
    struct Button {
        ScreenRect rect;
        bool held = false;
        bool pressed = false;
        bool released = false;
    };
    const Button* Find(std::string_view name) const;
    std::map<std::string, Button, std::less<>> mButtons;
};

}  // namespace bw
