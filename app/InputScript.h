#pragma once

#include "platform/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace bw {

enum class ScriptVerb { Joystick, Press, Release, Dismiss, Tap, Drag, Key, Pad, Stick, Scene, Quit };

const char* ScriptVerbName(ScriptVerb verb);

// One line of an input script.
struct ScriptAction {
    double time = 0;  // game seconds
    ScriptVerb verb = ScriptVerb::Quit;
    int line = 0;
    int section = 0;       // how many scene lines come before this one
    std::string name;      // press/release/dismiss: the button's object name; key, pad, stick: the control's name;
                           // scene: the scene
    float x = 0, y = 0;    // joystick axes, tap point, drag start; stick: x is its position
    float x2 = 0, y2 = 0;  // drag end
    float seconds = 0;     // drag duration
    bool down = false;     // key, pad
};

// The headless runner's scripted input: one action per line, `<game-seconds> <verb> <args...>`:
//   joystick X Y               the move axes -1..1 (the on-screen joystick follows them), held until changed
//   press NAME / release NAME  the on-screen button on the object named NAME
//   dismiss NAME               press and release NAME if it is on screen; nothing if not (a panel that only
//                              some runs show, such as the first-run help)
//   tap X Y                    pointer down at pixel X Y, up again the next frame
//   drag X1 Y1 X2 Y2 SECONDS   pointer down at X1 Y1, moved evenly, up at X2 Y2 after SECONDS
//   key NAME down|up           a key by name: a-z, 0-9, space, return, escape, back, tab, backspace, left, right,
//                              up, down, shift, control, alt, f1-f12 (any case)
//   pad NAME down|up           a gamepad button: a, b, x, y, back, guide, start, leftstick, rightstick, leftshoulder,
//                              rightshoulder, dpup, dpdown, dpleft, dpright
//   stick NAME VALUE           a gamepad stick or trigger held at VALUE (-1..1, down and right positive; triggers
//                              0..1) until changed: leftx, lefty, rightx, righty, lefttrigger, righttrigger
//   scene NAME                 waits until the run has entered the scene NAME (an entry since the previous scene
//                              line counts, so a switch that came early is not missed); the times of the lines
//                              below it count from that entry, so each scene's part of a script keeps its own clock
//   quit                       ends the run after that frame
// `#` starts a comment; blank lines are skipped; a UTF-8 byte-order mark at the start is skipped. Names are at most
// 256 bytes; tap and drag points at most 16384 pixels off either edge, drags at most an hour. Pixels are from the
// top-left corner of the screen. Actions run in time order; actions with the same time in file order. A scene line is
// the last action of its part: no line above it may have a later time.
class InputScript {
  public:
    // Fails on the first bad line with "<file>:<line>: <what is wrong>".
    static Result<InputScript> Parse(std::string_view text, std::string_view fileName);
    // Reads a regular file of at most cMaxFileBytes; a folder, a device, a pipe or a read error is an error
    // naming the file.
    static Result<InputScript> Load(const std::string& path);
    static Result<std::string> ReadFile(const std::string& path);
    static constexpr size_t cMaxFileBytes = 16u << 20;

    // How errors quote text from a script: in double quotes, bytes that are not printable (or not UTF-8) as
    // \xNN, and cut after cQuoteLength characters with the full length said.
    static std::string Quote(std::string_view text);
    static constexpr size_t cQuoteLength = 48;

    const std::vector<ScriptAction>& Actions() const { return mActions; }
    bool Quits() const;

  private:
    std::vector<ScriptAction> mActions;
};

}  // namespace bw
