/*
 * Turns a text script into a list of timed input actions, reporting the first bad line by file and
 * line number. Load reads the file through ReadFile and hands the text to Parse, which splits each
 * line into words, lets ParseLine fill one ScriptAction, and finally sorts the list by section and
 * time. ParseLine is driven by the cVerbs table, which fixes the argument count before any
 * argument is read. ParseLine and its helper return errors as strings, where an empty string means
 * success, and script words are passed through Quote before they enter a message.
 */
#include "InputScript.h"

#include "platform/core/TextLines.h"
#include "platform/input/InputBindings.h"
#include "platform/scene/JsonSyntax.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bw {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// verb added without a name.
const char* ScriptVerbName(ScriptVerb verb) {
    switch (verb) {
        case ScriptVerb::Joystick: return "joystick";
        case ScriptVerb::Press: return "press";
        case ScriptVerb::Dismiss: return "dismiss";
        case ScriptVerb::Release: return "release";
        case ScriptVerb::Tap: return "tap";
        case ScriptVerb::Drag: return "drag";
        case ScriptVerb::Key: return "key";
        case ScriptVerb::Pad: return "pad";
        case ScriptVerb::Stick: return "stick";
        case ScriptVerb::Scene: return "scene";
        case ScriptVerb::Quit: return "quit";
    }
    return "?";
}

namespace {

// The returned views point into the characters of the given line and own nothing, so ParseLine
// copies the names it keeps. A line of blanks gives an empty list.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Accepts a word only when from_chars consumes all of it, so "1.5" passes while "1.5s" and "+1"
// fail. from_chars also reads "inf" and "nan", which the finite check turns away. Unlike strtod it
// ignores the locale's decimal separator.
bool Number(std::string_view word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Names the on-screen buttons' objects and keys; anything longer is a mistake, not a name.
constexpr size_t cMaxName = 256;
// Taps and drags farther off the screen than the largest window are mistakes too.
constexpr double cMaxPixels = 16384;
constexpr double cMaxDragSeconds = 3600;

// The key names Input knows (see Input's key list) and that the desktop maps.
bool IsKeyName(std::string_view given) { return InputBindings::IsKeyName(given); }

// args counts the words after the verb, and ParseLine relies on it before indexing them.
struct Verb {
    const char* name;
    ScriptVerb verb;
    size_t args;
    const char* usage;
};
// Names are matched exactly, including case. A new verb needs a row here, a case in ParseLine and
// in ScriptVerbName, and a mention in the unknown-action message.
constexpr Verb cVerbs[] = {
    {"joystick", ScriptVerb::Joystick, 2, "joystick X Y"},
    {"press", ScriptVerb::Press, 1, "press NAME"},
    {"release", ScriptVerb::Release, 1, "release NAME"},
    {"dismiss", ScriptVerb::Dismiss, 1, "dismiss NAME"},
    {"tap", ScriptVerb::Tap, 2, "tap X Y"},
    {"drag", ScriptVerb::Drag, 5, "drag X1 Y1 X2 Y2 SECONDS"},
    {"key", ScriptVerb::Key, 2, "key NAME down|up"},
    {"pad", ScriptVerb::Pad, 2, "pad NAME down|up"},
    {"stick", ScriptVerb::Stick, 2, "stick NAME VALUE"},
    {"scene", ScriptVerb::Scene, 1, "scene NAME"},
    {"quit", ScriptVerb::Quit, 0, "quit"},
};

// Reads one non-empty line; an empty error means the action is good.
std::string ParseLine(const std::vector<std::string_view>& words, ScriptAction& action) {
    // Words yields no empty words and Parse skips empty lists, so words[0] exists.
    if (!Number(words[0], action.time) || action.time < 0) {
        return "expected a time in game seconds (a number, 0 or more) first, got " + InputScript::Quote(words[0]);
    }
    if (words.size() < 2) return "missing an action after the time";
    const Verb* verb = nullptr;
    for (const Verb& v : cVerbs) {
        if (words[1] == v.name) verb = &v;
    }
    if (!verb) {
        return "unknown action " + InputScript::Quote(words[1]) +
               " (expected joystick, press, release, dismiss, tap, drag, key, pad, stick, scene or quit)";
    }
    action.verb = verb->verb;
    // The first two words are the time and the verb. Once this passes, the argument words from
    // words[2] on exist, so the cases below index them without further checks: "2 key a down" has
    // four words, and the remaining 2 match the entry for key.
    if (words.size() - 2 != verb->args) {
        return std::string(verb->name) + " takes " + std::to_string(verb->args) + " argument" +
               (verb->args == 1 ? "" : "s") + " (" + verb->usage + "), got " + std::to_string(words.size() - 2);
    }
    // Argument order equals this array's order: tap fills x and y, drag all five, so index 4 is
    // always the drag duration.
    float* numbers[5] = {&action.x, &action.y, &action.x2, &action.y2, &action.seconds};
    auto readNumbers = [&](size_t count) -> std::string {
        for (size_t i = 0; i < count; ++i) {
            double v = 0;
            if (!Number(words[2 + i], v)) {
                return std::string(verb->name) + ": expected a number, got " + InputScript::Quote(words[2 + i]) + " (" +
                       verb->usage + ")";
            }
            // Pixels and seconds: a tap or drag far off any screen, or a drag of hours, is a typing mistake.
            if (verb->verb != ScriptVerb::Joystick && std::fabs(v) > (i == 4 ? cMaxDragSeconds : cMaxPixels)) {
                return std::string(verb->name) + ": " + InputScript::Quote(words[2 + i]) +
                       (i == 4 ? " is longer than an hour"
                               : " is far off the screen (at most 16384 pixels either way)");
            }
            *numbers[i] = static_cast<float>(v);
        }
        return {};
    };
    switch (action.verb) {
        case ScriptVerb::Joystick: {
            if (std::string e = readNumbers(2); !e.empty()) return e;
            if (std::fabs(action.x) > 1 || std::fabs(action.y) > 1) return "joystick axes must be within -1..1";
            return {};
        }
        case ScriptVerb::Press:
        case ScriptVerb::Release:
        case ScriptVerb::Dismiss:
        case ScriptVerb::Scene:
            if (words[2].size() > cMaxName) {
                return std::string(verb->name) + ": the name " + InputScript::Quote(words[2]) + " is longer than " +
                       std::to_string(cMaxName) + " bytes";
            }
            action.name = std::string(words[2]);
            return {};
        case ScriptVerb::Tap: return readNumbers(2);
        case ScriptVerb::Drag: {
            if (std::string e = readNumbers(5); !e.empty()) return e;
            // Negative durations pass the magnitude check in readNumbers, so zero and below are
            // refused here.
            if (action.seconds <= 0) return "drag: SECONDS must be above zero";
            return {};
        }
        case ScriptVerb::Key:
            if (!IsKeyName(words[2])) {
                return "key: unknown key " + InputScript::Quote(words[2]) +
                       " (expected a-z, 0-9, space, return, escape, back, tab, backspace, left, right, up, down, "
                       "shift, control, alt or f1-f12)";
            }
            action.name = std::string(words[2]);
            if (words[3] != "down" && words[3] != "up") {
                return "key: expected down or up, got " + InputScript::Quote(words[3]);
            }
            action.down = words[3] == "down";
            return {};
        case ScriptVerb::Pad:
            if (!InputBindings::IsPadButton(words[2])) {
                return "pad: unknown gamepad button " + InputScript::Quote(words[2]) +
                       " (expected a, b, x, y, back, guide, start, leftstick, rightstick, leftshoulder, "
                       "rightshoulder, dpup, dpdown, dpleft or dpright)";
            }
            action.name = std::string(words[2]);
            if (words[3] != "down" && words[3] != "up") {
                return "pad: expected down or up, got " + InputScript::Quote(words[3]);
            }
            action.down = words[3] == "down";
            return {};
        case ScriptVerb::Stick: {
            if (!InputBindings::IsPadAxis(words[2])) {
                return "stick: unknown stick or trigger " + InputScript::Quote(words[2]) +
                       " (expected leftx, lefty, rightx, righty, lefttrigger or righttrigger)";
            }
            action.name = std::string(words[2]);
            double v = 0;
            if (!Number(words[3], v) || std::fabs(v) > 1) {
                return "stick: expected a position from -1 to 1, got " + InputScript::Quote(words[3]);
            }
            action.x = static_cast<float>(v);
            return {};
        }
        case ScriptVerb::Quit: return {};
    }
    return {};
}

}  // namespace

// Each pass of the loop consumes one whole UTF-8 sequence or one byte and counts it as one shown
// character, so the cut never splits a sequence that was recognised. A 60-byte ASCII word shows
// its first 48 characters, then the closing quote and "... (60 bytes)".
std::string InputScript::Quote(std::string_view text) {
    static const char cHex[] = "0123456789abcdef";
    std::string out = "\"";
    size_t i = 0;
    size_t shown = 0;
    for (; i < text.size() && shown < cQuoteLength; ++shown) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Whole UTF-8 sequences are kept; any other byte outside printable ASCII is written as \xNN.
        size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        // The length test comes first so that the loop below does not read past the end of text.
        // C0, C1 and F5 upwards cannot start valid UTF-8. For C3 A9 the length is 2 and A9 has the
        // top bits 10, so both bytes are kept; a C3 at the very end becomes \xc3.
        bool valid = length > 0 && i + length <= text.size() && c != 0xC0 && c != 0xC1 && c < 0xF5;
        for (size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // The quote and the backslash are escaped too, as \x22 and \x5c, so the quoted form stays
        // unambiguous.
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else if (c >= 0x80 && valid) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        } else {
            out += "\\x";
            out += cHex[c >> 4];
            out += cHex[c & 15];
        }
        ++i;
    }
    out += '"';
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

// Returns no partial script on an error. Times restart after each scene line, which is why the
// final sort compares sections before times.
Result<InputScript> InputScript::Parse(std::string_view text, std::string_view fileName) {
    InputScript script;
    int section = 0;
    double latestTime = 0;  // the latest action of the current part, and its line (0: none yet)
    int latestLine = 0;
    for (TextLines lines(text); lines.Next();) {
        const int lineNumber = lines.Number();
        const std::vector<std::string_view> words = Words(lines.Line());
        if (words.empty()) continue;
        ScriptAction action;
        action.line = lineNumber;
        if (std::string error = ParseLine(words, action); !error.empty()) {
            return Result<InputScript>::Failure(JsonSyntax::OneLine(fileName) + ":" + std::to_string(lineNumber) +
                                                ": " + error);
        }
        // A scene line keeps the number of the section it ends; the counter moves on only
        // afterwards.
        action.section = section;
        if (action.verb == ScriptVerb::Scene) {
            if (latestLine != 0 && latestTime > action.time) {
                return Result<InputScript>::Failure(JsonSyntax::OneLine(fileName) + ":" + std::to_string(lineNumber) +
                                                    ": scene: a scene line ends its part of the script, but line " +
                                                    std::to_string(latestLine) + " above it comes later");
            }
            ++section;
            latestLine = 0;
        } else if (latestLine == 0 || latestTime <= action.time) {
            latestTime = action.time;
            latestLine = lineNumber;
        }
        script.mActions.push_back(std::move(action));
    }
    // Stability matters for equal times: a press and a release both at 2.0 must stay in file
    // order, and a scene line must stay behind the others at its time.
    std::stable_sort(script.mActions.begin(), script.mActions.end(), [](const ScriptAction& a, const ScriptAction& b) {
        return a.section != b.section ? a.section < b.section : a.time < b.time;
    });
    return script;
}

bool InputScript::Quits() const {
    return std::any_of(mActions.begin(), mActions.end(),
                       [](const ScriptAction& a) { return a.verb == ScriptVerb::Quit; });
}

// The descriptor is closed by hand on each way out, so a new return after a successful open needs
// its own close.
Result<std::string> InputScript::ReadFile(const std::string& path) {
    using R = Result<std::string>;
    const std::string name = Quote(path);
    // Not blocking on a pipe's writer: only a regular file is taken, and that is checked on what was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return R::Failure("input script " + name + ": cannot open it (" + std::strerror(errno) + ")");
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        const char* what = S_ISDIR(info.st_mode) ? "a folder" : "not a regular file";
        return R::Failure("input script " + name + ": " + what + ", expected a text file of actions");
    }
    // Refuses an oversized file before reading; the loop checks again because a file can grow in
    // the meantime.
    if (info.st_size > static_cast<off_t>(cMaxFileBytes)) {
        ::close(fd);
        return R::Failure("input script " + name + ": larger than " + std::to_string(cMaxFileBytes >> 20) + " MB");
    }
    std::string text;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, since close may overwrite errno.
            const int error = errno;
            ::close(fd);
            return R::Failure("input script " + name + ": cannot read it (" + std::strerror(error) + ")");
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        // Checked after each chunk of at most 65536 bytes, so the text never exceeds the limit by
        // more than one chunk.
        if (text.size() > cMaxFileBytes) {
            ::close(fd);
            return R::Failure("input script " + name + ": larger than " + std::to_string(cMaxFileBytes >> 20) + " MB");
        }
    }
    ::close(fd);
    return text;
}

Result<InputScript> InputScript::Load(const std::string& path) {
    Result<std::string> text = ReadFile(path);
    if (!text) return Result<InputScript>::Failure(text.Error());
    return Parse(*text, path);
}

}  // namespace bw
