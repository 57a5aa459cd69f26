/*
 * Turns the text of a bindings file into a checked set of key and gamepad bindings, button presses
 * and a dead zone. Load reads the whole file and hands it to Parse, which splits each line into
 * words that remember their column, then checks them against the name tables and ranges here. The
 * result is built up in a local object and returned only once the last line has passed, so a
 * caller gets the full set or a failure, not half a file. Control names are stored in lowercase,
 * while action, axis and object names keep the case they were written in.
 */
#include "platform/input/InputBindings.h"

#include "platform/core/TextLines.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bw {

namespace {

struct Word {
    std::string_view text;
    int column = 1;  // 1-based, in bytes
};

// Splits at spaces, tabs and carriage returns, so a CRLF line end does not stick to the last word.
// "key a" gives "key" at column 1 and "a" at column 5. The words are views into the line and hold
// only as long as its text does.
std::vector<Word> Words(std::string_view line) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Blanks at the end of the line leave start and i equal; the test keeps that from becoming
        // an empty word.
        if (i > start) words.push_back(Word{line.substr(start, i - start), static_cast<int>(start) + 1});
    }
    return words;
}

// Text from the file in an error: quoted, bytes outside printable ASCII as \xNN, long words cut.
std::string Quote(std::string_view text) {
    static const char cHex[] = "0123456789abcdef";
    constexpr size_t cShown = 40;
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < cShown; ++i) {
        // Where char is signed, a byte from 0x80 up would be negative and index outside cHex after
        // the shift. As unsigned, 0xC3 is written as \xc3.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += cHex[c >> 4];
            out += cHex[c & 15];
        }
    }
    out += '"';
    if (text.size() > cShown) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

// The whole word must be a number: "0.5x" stops before the end and fails, and so does "+1", since
// from_chars takes no leading plus. It does accept "inf" and "nan", hence the isfinite test. On
// failure `out` keeps its old value.
bool Number(std::string_view word, float& out) {
    double v = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}

bool IsName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

constexpr const char* cPadButtons[] = {"a",
                                       "b",
                                       "x",
                                       "y",
                                       "back",
                                       "guide",
                                       "start",
                                       "leftstick",
                                       "rightstick",
                                       "leftshoulder",
                                       "rightshoulder",
                                       "dpup",
                                       "dpdown",
                                       "dpleft",
                                       "dpright"};
constexpr const char* cPadAxes[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

struct LineError {
    int column = 0;
    std::string message;
};

}  // namespace

// The length limit comes first, so an overlong word is turned down without being copied. A single
// character can only be a letter or digit; longer names must be in the table.
bool InputBindings::IsKeyName(std::string_view given) {
    if (given.empty() || given.size() > 16) return false;
    const std::string name = Lower(given);
    if (name.size() == 1) return (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9');
    static constexpr const char* cNamed[] = {"space", "return", "escape", "back",  "tab",     "backspace", "left",
                                             "right", "up",     "down",   "shift", "control", "alt",       "f1",
                                             "f2",    "f3",     "f4",     "f5",    "f6",      "f7",        "f8",
                                             "f9",    "f10",    "f11",    "f12"};
    for (const char* known : cNamed) {
        if (name == known) return true;
    }
    return false;
}

// Compares exactly, unlike IsKeyName, so "A" is not found. Parse lowercases the control's name
// before asking.
bool InputBindings::IsPadButton(std::string_view name) {
    for (const char* known : cPadButtons) {
        if (name == known) return true;
    }
    return false;
}

bool InputBindings::IsPadAxis(std::string_view name) {
    for (const char* known : cPadAxes) {
        if (name == known) return true;
    }
    return false;
}

Result<InputBindings> InputBindings::Parse(std::string_view text, std::string_view fileName) {
    InputBindings out;
    bool deadZoneGiven = false;
    for (TextLines lines(text); lines.Next();) {
        const int lineNumber = lines.Number();
        const std::string_view line = lines.Line();
        const std::vector<Word> words = Words(line);
        if (words.empty()) continue;

        // The first problem on the line, at the word it concerns (or just past the line when a word is missing).
        const int pastEnd = static_cast<int>(line.find_last_not_of(" \t\r")) + 2;
        // Takes the index of the word at fault. An index past the last word means something is
        // missing and gives the column after the text: for "key a" the last character is at index
        // 4, so the column is 6.
        auto fail = [&](size_t word, std::string message) {
            const int column = word < words.size() ? words[word].column : pastEnd;
            return Result<InputBindings>::Failure(std::string(fileName) + ":" + std::to_string(lineNumber) + ":" +
                                                  std::to_string(column) + ": " + std::move(message));
        };
        const std::string_view first = words[0].text;

        if (first == "deadzone") {
            // Points at the missing number (index 1) or at the first word too many (index 2).
            if (words.size() != 2) return fail(words.size() < 2 ? 1 : 2, "deadzone takes one number (deadzone VALUE)");
            float v = 0;
            if (!Number(words[1].text, v) || v < 0 || v > 0.9f) {
                return fail(1, "deadzone: expected a number from 0 to 0.9, got " + Quote(words[1].text));
            }
            // A flag is needed because the value alone cannot tell: a file may state the default
            // itself.
            if (deadZoneGiven) return fail(0, "deadzone is given twice");
            deadZoneGiven = true;
            out.mDeadZone = v;
            continue;
        }

        if (first == "action") {
            // A wrong third word is reported first, whatever the word count. Otherwise the count
            // is wrong: "action Paw presses" fails at index 3, just past the line, and a fifth
            // word is pointed at directly.
            if (words.size() != 4 || words[2].text != "presses") {
                if (words.size() >= 3 && words[2].text != "presses") {
                    return fail(2, "expected \"presses\" (action ACTION presses OBJECT), got " + Quote(words[2].text));
                }
                return fail(words.size() < 4 ? words.size() : 4, "an action line is: action ACTION presses OBJECT");
            }
            if (!IsName(words[1].text)) {
                return fail(1, "action: " + Quote(words[1].text) +
                                   " is not a name (letters, digits and underscores, at most 64)");
            }
            if (words[3].text.size() > 256) return fail(3, "the object name is longer than 256 bytes");
            // Only the same pair is refused. One action may press several objects, and several
            // actions may press the same one.
            for (const Press& p : out.mPresses) {
                if (p.action == words[1].text && p.object == words[3].text) {
                    return fail(0, "the same binding is on line " + std::to_string(p.line) + " already");
                }
            }
            out.mPresses.push_back(Press{std::string(words[1].text), std::string(words[3].text), lineNumber});
            continue;
        }

        // From here on the line is a key or pad binding, read in order: device, control, action or
        // axis, target, optional value. Each word is known to exist before it is looked at,
        // because words[i] does no bounds check.
        Binding b;
        b.line = lineNumber;
        if (first == "key") {
            b.device = Device::Key;
        } else if (first == "pad") {
            b.device = Device::Pad;
        } else {
            return fail(0, "unknown line " + Quote(first) + " (expected key, pad, action or deadzone)");
        }
        if (words.size() < 2) return fail(1, std::string(first) + ": missing the control's name");
        const std::string control = Lower(words[1].text);
        // Decides how the rest of the line is read: a stick or trigger may leave out its value,
        // while a key or button on an axis must give one.
        const bool stick = b.device == Device::Pad && IsPadAxis(control);
        if (b.device == Device::Key && !IsKeyName(control)) {
            return fail(1, "unknown key " + Quote(words[1].text) +
                               " (a-z, 0-9, space, return, escape, back, tab, backspace, left, right, up, down, "
                               "shift, control, alt, f1-f12)");
        }
        if (b.device == Device::Pad && !stick && !IsPadButton(control)) {
            return fail(1, "unknown gamepad control " + Quote(words[1].text) +
                               " (buttons a, b, x, y, back, guide, start, leftstick, rightstick, leftshoulder, "
                               "rightshoulder, dpup, dpdown, dpleft, dpright; sticks leftx, lefty, rightx, righty, "
                               "lefttrigger, righttrigger)");
        }
        b.control = control;
        b.stick = stick;
        if (words.size() < 3) return fail(2, "missing what the control does (action ACTION or axis AXIS ...)");
        const std::string_view kind = words[2].text;
        if (kind != "action" && kind != "axis") {
            return fail(2, "expected action or axis, got " + Quote(kind));
        }
        b.axis = kind == "axis";
        if (words.size() < 4) return fail(3, std::string("missing the ") + (b.axis ? "axis" : "action") + " name");
        if (!IsName(words[3].text)) {
            return fail(3, Quote(words[3].text) + " is not a name (letters, digits and underscores, at most 64)");
        }
        b.target = std::string(words[3].text);
        constexpr size_t wanted = 5;
        if (!b.axis && !stick && words.size() > 4) {
            return fail(4, "an action binding takes nothing after the action's name");
        }
        if (!b.axis && stick && words.size() > 5) return fail(5, "unexpected text after the direction");
        // Without a direction, value keeps its default of 1, the positive way (down or right).
        // "pad lefty action Jump -1" holds Jump when the stick goes up. Comparing floats exactly
        // works because 1 and -1 have exact representations, so "-1.0" passes too.
        if (!b.axis && stick && words.size() == 5) {
            if (!Number(words[4].text, b.value) || (b.value != 1 && b.value != -1)) {
                return fail(4, "the direction must be 1 or -1, got " + Quote(words[4].text));
            }
        }
        // For a key or button the number is the push itself and is required; for a stick it is a
        // scale, 1 when left out. Zero is refused because such a binding could not move its axis.
        if (b.axis) {
            if (words.size() < 5 && !stick) return fail(4, "missing the value a held control gives the axis (-1..1)");
            if (words.size() > wanted) return fail(wanted, "unexpected text after the axis value");
            if (words.size() == 5) {
                if (!Number(words[4].text, b.value) || b.value == 0 || std::fabs(b.value) > 1) {
                    return fail(4, std::string(stick ? "the scale" : "the value") +
                                       " must be a number from -1 to 1 and not 0, got " + Quote(words[4].text));
                }
            }
        }
        // The value is not compared, so "key a axis Horizontal -1" followed by "key a axis
        // Horizontal 1" is refused as a duplicate. A different target, or an action and an axis of
        // the same name, is accepted.
        for (const Binding& other : out.mBindings) {
            if (other.device == b.device && other.control == b.control && other.target == b.target &&
                other.axis == b.axis) {
                return fail(0, "the same binding is on line " + std::to_string(other.line) + " already");
            }
        }
        out.mBindings.push_back(std::move(b));
    }
    return out;
}

// The error_code overload reports trouble by returning false instead of throwing, so a missing
// path and a directory both end in the first failure. Binary mode keeps the bytes as they are,
// which the byte columns rely on.
Result<InputBindings> InputBindings::Load(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return Result<InputBindings>::Failure(path + ": no such file (the input bindings)");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<InputBindings>::Failure(path + ": cannot read the input bindings");
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream, not `text`: an empty file makes the insertion set failbit on `text`,
    // yet it is valid and parses to no bindings with the default dead zone.
    if (in.bad()) return Result<InputBindings>::Failure(path + ": cannot read the input bindings");
    return Parse(text.str(), path);
}

}  // namespace bw
