#pragma once

#include "platform/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Which key or gamepad control does what: a text file, one binding a line (content/input/bindings.txt):
//   key NAME action ACTION            a held key holds the action
//   key NAME axis AXIS VALUE          a held key pushes the axis by VALUE (-1..1, not 0)
//   pad BUTTON action ACTION          the same for a gamepad button
//   pad BUTTON axis AXIS VALUE
//   pad STICK axis AXIS [SCALE]       a stick or trigger moves the axis by its position times SCALE (default 1)
//   pad STICK action ACTION [1|-1]    a stick or trigger past half way (that way: -1 is up or left) holds the
//                                     action
//   action ACTION presses OBJECT      the action presses the on-screen button on the object named OBJECT, where
//                                     the place has one (as a finger or `press OBJECT` would)
//   deadzone VALUE                    how far (0..0.9) a stick moves before it counts; 0.25 unless given
// `#` starts a comment. Key names are those of Input (a-z, 0-9, space, return, escape, back, tab, backspace, left,
// right, up, down, shift, control, alt, f1-f12); gamepad buttons a, b, x, y, back, guide, start, leftstick,
// rightstick, leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright; sticks and triggers leftx, lefty,
// rightx, righty (down and right positive), lefttrigger, righttrigger (0..1). Axis and action names are letters,
// digits and underscores. Several bindings may share a control or a target: a key may hold two actions, and what
// several controls give one axis is added up.
class InputBindings {
  public:
    enum class Device { Key, Pad };
    struct Binding {
        Device device = Device::Key;
        std::string control;  // key name, gamepad button, stick or trigger
        std::string target;   // axis or action name
        bool axis = false;
        bool stick = false;  // a gamepad stick or trigger, read by position
        float value = 1.0f;  // axis: the push of a key or button, or the scale of a stick
        int line = 0;
    };
    struct Press {
        std::string action;
        std::string object;
        int line = 0;
    };

    static constexpr float cDefaultDeadZone = 0.25f;

    // Fails on the first bad line with "<file>:<line>:<column>: <what is wrong>".
    static Result<InputBindings> Parse(std::string_view text, std::string_view fileName);
    static Result<InputBindings> Load(const std::string& path);

    const std::vector<Binding>& Bindings() const { return mBindings; }
    const std::vector<Press>& Presses() const { return mPresses; }
    float DeadZone() const { return mDeadZone; }

    static bool IsKeyName(std::string_view name);  // any case
    static bool IsPadButton(std::string_view name);
    static bool IsPadAxis(std::string_view name);

  private:
    std::vector<Binding> mBindings;
    std::vector<Press> mPresses;
    float mDeadZone = cDefaultDeadZone;
};

}  // namespace bw
