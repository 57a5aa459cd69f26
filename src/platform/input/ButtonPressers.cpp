/*
 * Turns a press or release of a named object into a call on whatever acts as its button. Register
 * and Unregister edit one static list of pressers, and Press walks a copy of it between trying a
 * TouchButton and looking for component operations. The first taker ends the search.
 */
#include "platform/input/ButtonPressers.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Scene.h"
#include "platform/input/TouchButton.h"

#include <algorithm>

namespace bw {

std::vector<ButtonPressers::Entry>& ButtonPressers::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void ButtonPressers::Register(std::string key, Presser presser) {
    auto& entries = Entries();
    // Replacing in place keeps the presser's position, so registering a key again does not change
    // who is asked first.
    for (Entry& e : entries) {
        if (e.key == key) {
            e.presser = std::move(presser);
            return;
        }
    }
    entries.push_back(Entry{std::move(key), std::move(presser)});
}

void ButtonPressers::Unregister(std::string_view key) {
    std::erase_if(Entries(), [&](const Entry& e) { return e.key == key; });
}

namespace {
// Component order counts before the name: an earlier component with only the second operation wins
// over a later one with the first.
Component* WithOperation(SceneObject& object, const char* first, const char* second) {
    for (const auto& c : object.Components()) {
        if (c->IsDestroyed()) continue;
        const ClassInfoBase* info = c->Info();
        if (info && (info->FindOperation(first) || info->FindOperation(second))) return c.get();
    }
    return nullptr;
}
}  // namespace

Status ButtonPressers::Press(Scene& scene, std::string_view objectName, bool down) {
    const char* verb = down ? "press" : "release";
    SceneObject* object = scene.Find(objectName);
    // A release finds nothing to let go of when the press itself hid the button (a panel's close button):
    // nothing is held, so there is nothing to report.
    if (!object && !down) return {};
    if (!object) {
        return Status::Failure(std::string("Cannot ") + verb + " \"" + std::string(objectName) +
                               "\": no active object by that name in scene " + scene.Name());
    }
    if (auto* button = object->GetComponent<TouchButton>()) {
        if (down) {
            button->Press();
        } else {
            button->Release();
        }
        return {};
    }
    // A copy: a presser may register others.
    const std::vector<Entry> entries = Entries();
    for (const Entry& e : entries) {
        if (e.presser(*object, down)) return {};
    }
    const char* op = down ? "Press" : "Release";
    const char* alt = down ? "OnPress" : "OnRelease";
    if (Component* c = WithOperation(*object, op, alt)) {
        // The component may have either name or both; op is preferred when both exist.
        c->CallOperation(c->Info()->FindOperation(op) ? op : alt);
        return {};
    }
    // The object can be pressed but has no release operation, so the release succeeds instead of
    // falling through to the error.
    if (!down && WithOperation(*object, "Press", "OnPress")) return {};
    return Status::Failure(std::string("Cannot ") + verb + " \"" + std::string(objectName) +
                           "\": it has no button (no TouchButton, no registered presser, no Press operation)");
}

}  // namespace bw
