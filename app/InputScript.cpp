#include "InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace bw {

const char* ScriptVerbName(ScriptVerb verb) {
    switch (verb) {
        case ScriptVerb::Joystick: return "joystick";
        case ScriptVerb::Press: return "press";
        case ScriptVerb::Dismiss: return "dismiss";
        case ScriptVerb::Release: return "release";
        case ScriptVerb::Tap: return "tap";
        case ScriptVerb::Drag: return "drag";
        case ScriptVerb::Key: return "key";
        case ScriptVerb::Scene: return "scene";
        case ScriptVerb::Quit: return "quit";
    }
    return "?";
}

namespace {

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

bool Number(std::string_view word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

struct Verb {
    const char* name;
    ScriptVerb verb;
    size_t args;
    const char* usage;
};
constexpr Verb cVerbs[] = {
    {"joystick", ScriptVerb::Joystick, 2, "joystick X Y"},
    {"press", ScriptVerb::Press, 1, "press NAME"},
    {"release", ScriptVerb::Release, 1, "release NAME"},
    {"dismiss", ScriptVerb::Dismiss, 1, "dismiss NAME"},
    {"tap", ScriptVerb::Tap, 2, "tap X Y"},
    {"drag", ScriptVerb::Drag, 5, "drag X1 Y1 X2 Y2 SECONDS"},
    {"key", ScriptVerb::Key, 2, "key NAME down|up"},
    {"scene", ScriptVerb::Scene, 1, "scene NAME"},
    {"quit", ScriptVerb::Quit, 0, "quit"},
};

// Reads one non-empty line; an empty error means the action is good.
std::string ParseLine(const std::vector<std::string_view>& words, ScriptAction& action) {
    if (!Number(words[0], action.time) || action.time < 0) {
        return "expected a time in game seconds (a number, 0 or more) first, got \"" + std::string(words[0]) + "\"";
    }
    if (words.size() < 2) return "missing an action after the time";
    const Verb* verb = nullptr;
    for (const Verb& v : cVerbs) {
        if (words[1] == v.name) verb = &v;
    }
    if (!verb) {
        return "unknown action \"" + std::string(words[1]) +
               "\" (expected joystick, press, release, dismiss, tap, drag, key, scene or quit)";
    }
    action.verb = verb->verb;
    if (words.size() - 2 != verb->args) {
        return std::string(verb->name) + " takes " + std::to_string(verb->args) + " argument" +
               (verb->args == 1 ? "" : "s") + " (" + verb->usage + "), got " + std::to_string(words.size() - 2);
    }
    float* numbers[5] = {&action.x, &action.y, &action.x2, &action.y2, &action.seconds};
    auto readNumbers = [&](size_t count) -> std::string {
        for (size_t i = 0; i < count; ++i) {
            double v = 0;
            if (!Number(words[2 + i], v)) {
                return std::string(verb->name) + ": expected a number, got \"" + std::string(words[2 + i]) + "\" (" +
                       verb->usage + ")";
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
        case ScriptVerb::Scene: action.name = std::string(words[2]); return {};
        case ScriptVerb::Tap: return readNumbers(2);
        case ScriptVerb::Drag: {
            if (std::string e = readNumbers(5); !e.empty()) return e;
            if (action.seconds <= 0) return "drag: SECONDS must be above zero";
            return {};
        }
        case ScriptVerb::Key:
            action.name = std::string(words[2]);
            if (words[3] != "down" && words[3] != "up") {
                return "key: expected down or up, got \"" + std::string(words[3]) + "\"";
            }
            action.down = words[3] == "down";
            return {};
        case ScriptVerb::Quit: return {};
    }
    return {};
}

}  // namespace

Result<InputScript> InputScript::Parse(std::string_view text, std::string_view fileName) {
    InputScript script;
    int lineNumber = 0;
    int section = 0;
    double latestTime = 0;  // the latest action of the current part, and its line (0: none yet)
    int latestLine = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        ScriptAction action;
        action.line = lineNumber;
        if (std::string error = ParseLine(words, action); !error.empty()) {
            return Result<InputScript>::Failure(std::string(fileName) + ":" + std::to_string(lineNumber) + ": " +
                                                error);
        }
        action.section = section;
        if (action.verb == ScriptVerb::Scene) {
            if (latestLine != 0 && latestTime > action.time) {
                return Result<InputScript>::Failure(std::string(fileName) + ":" + std::to_string(lineNumber) +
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
    std::stable_sort(script.mActions.begin(), script.mActions.end(), [](const ScriptAction& a, const ScriptAction& b) {
        return a.section != b.section ? a.section < b.section : a.time < b.time;
    });
    return script;
}

bool InputScript::Quits() const {
    return std::any_of(mActions.begin(), mActions.end(), [](const ScriptAction& a) { return a.verb == ScriptVerb::Quit; });
}

Result<InputScript> InputScript::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<InputScript>::Failure(path + ": cannot open the input script");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

}  // namespace bw
