/*
 * Holds named axes and named actions for one frame and answers queries by name. Writers add to or
 * set entries, and an absent name reads as zero or as not held, pressed or released. Since an
 * entry at rest therefore means the same as none, Tidy drops such entries, and comparison and
 * description work on tidied copies.
 */
#include "platform/input/InputRecord.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace bw {

namespace {
// Infinity and NaN count as 0; one NaN added to an axis would otherwise spoil the whole sum.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }
}  // namespace

float InputRecord::Axis(std::string_view name) const {
    auto it = mAxes.find(name);
    return it == mAxes.end() ? 0.0f : it->second;
}

const InputRecord::Action* InputRecord::FindAction(std::string_view name) const {
    auto it = mActions.find(name);
    return it == mActions.end() ? nullptr : &it->second;
}

bool InputRecord::Held(std::string_view action) const {
    const Action* a = FindAction(action);
    return a && a->held;
}
bool InputRecord::Pressed(std::string_view action) const {
    const Action* a = FindAction(action);
    return a && a->pressed;
}
bool InputRecord::Released(std::string_view action) const {
    const Action* a = FindAction(action);
    return a && a->released;
}

// The sum is not clamped here, so the order of pushes does not matter: 1, 1 and -1 give 1, whereas
// clamping after each step would give 0. ClampAxes limits the total afterwards.
void InputRecord::AddAxis(std::string_view name, float value) {
    auto it = mAxes.find(name);
    if (it == mAxes.end()) it = mAxes.emplace(std::string(name), 0.0f).first;
    it->second += Finite(value);
}

void InputRecord::SetAxis(std::string_view name, float value) {
    auto it = mAxes.find(name);
    if (it == mAxes.end()) it = mAxes.emplace(std::string(name), 0.0f).first;
    it->second = std::clamp(Finite(value), -1.0f, 1.0f);
}

// Replaces all three flags at once; nothing of the action's earlier state is kept.
void InputRecord::SetAction(std::string_view name, bool held, bool pressed, bool released) {
    auto it = mActions.find(name);
    if (it == mActions.end()) it = mActions.emplace(std::string(name), Action{}).first;
    it->second = Action{held, pressed, released};
}

void InputRecord::ZeroAxes() {
    for (auto& [name, value] : mAxes) value = 0.0f;
}

void InputRecord::ClampAxes() {
    for (auto& [name, value] : mAxes) value = std::clamp(value, -1.0f, 1.0f);
}

// Erases entries, so pointers from FindAction to an action at rest do not survive it.
void InputRecord::Tidy() {
    ClampAxes();
    std::erase_if(mAxes, [](const auto& axis) { return axis.second == 0.0f; });
    std::erase_if(mActions, [](const auto& action) { return action.second == Action{}; });
}

bool InputRecord::operator==(const InputRecord& other) const {
    InputRecord a = *this, b = other;
    a.Tidy();
    b.Tidy();
    return a.mAxes == b.mAxes && a.mActions == b.mActions;
}

// An action both held and pressed reads "Paw(held pressed)".
std::string InputRecord::Describe() const {
    InputRecord tidy = *this;
    tidy.Tidy();
    std::string out;
    auto add = [&](const std::string& part) { out += (out.empty() ? "" : " ") + part; };
    for (const auto& [name, value] : tidy.mAxes) add(name + "=" + Log::Number(value));
    for (const auto& [name, a] : tidy.mActions) {
        std::string flags;
        if (a.held) flags += "held";
        if (a.pressed) flags += flags.empty() ? "pressed" : " pressed";
        if (a.released) flags += flags.empty() ? "released" : " released";
        add(name + "(" + flags + ")");
    }
    return out.empty() ? "(nothing)" : out;
}

}  // namespace bw
