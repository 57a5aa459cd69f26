/*
 * Helpers over the scene graph and over text that keep no state between calls. The calls by name
 * run in three steps: the class name is looked up in the component registry, the first live
 * component of that class is picked, and the operation is found by name and run with the argument.
 * A miss at any step gives false, so callers need no link to the target class.
 */
#include "level/GameExtensions.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace bw {

Transform* GameExtensions::FindChildByName(Transform* t, std::string_view name) {
    return t ? t->FindDescendant(name) : nullptr;
}

// A null object is passed on as a null transform, which the overload above answers with null.
SceneObject* GameExtensions::FindChildByName(SceneObject* object, std::string_view name) {
    Transform* found = FindChildByName(object ? &object->GetTransform() : nullptr, name);
    return found ? &found->Object() : nullptr;
}

void GameExtensions::ResetTransformation(Transform& trans) {
    trans.SetPosition(glm::vec3(0.0f));
    // glm's quaternion constructor takes w first, so these four numbers are the identity rotation.
    trans.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    trans.SetLocalScale(glm::vec3(1.0f));
}

namespace {
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string GameExtensions::SpaceBeforeCapitals(std::string_view value) {
    // Every match is one character wide and the rules look only at its neighbours in the original text, so one
    // pass decides each character on its own. "Any character" excludes a line break, as in a pattern's ".".
    std::string out;
    out.reserve(value.size() + value.size() / 4);
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const bool hasPrev = i > 0;
        const char prev = hasPrev ? value[i - 1] : '\0';
        // A digit right before a line break counts as the last character, so it gets no space.
        const bool hasNext = i + 1 < value.size() && value[i + 1] != '\n';
        const char next = i + 1 < value.size() ? value[i + 1] : '\0';
        // In "HTMLParser" only P splits, by the second rule: it has a character before it and a
        // lower-case one after. In "Cat23" the 2 splits by the third rule, while the 3 follows a
        // digit and stays.
        const bool split = (IsUpper(c) && hasPrev && IsLower(prev)) ||
                           (IsUpper(c) && hasPrev && prev != '\n' && IsLower(next)) ||
                           (IsDigit(c) && hasPrev && !IsDigit(prev) && hasNext);
        if (split) {
            out += ' ';
            out += IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

Component* FirstOfClass(SceneObject& object, const ClassInfoBase& info) {
    for (const auto& c : object.Components()) {
        if (!c->IsDestroyed() && info.IsA(*c)) return c.get();
    }
    return nullptr;
}

// A missing component is skipped silently, as callers expect, but a component without the named
// operation is logged, since that points to a wrong name.
bool CallOn(Component* target, const ClassInfoBase& info, std::string_view operation, const CallArg& arg) {
    if (!target) return false;
    const OperationInfo* op = info.FindOperation(operation);
    if (!op) {
        Log::Warning(std::string(info.Name()) + " has no operation " + std::string(operation));
        return false;
    }
    return op->call(*target, arg);
}

}  // namespace

bool GameExtensions::CallSceneFront(Scene& scene, std::string_view className, std::string_view operation,
                                    const CallArg& arg) {
    const ClassInfoBase* info = ComponentRegistry::Instance().Find(className);
    if (!info) return false;
    Component* front = nullptr;
    scene.VisitObjects([&](SceneObject& o) {
        front = FirstOfClass(o, *info);
        // True continues the visit and false ends it at the first match; going on would overwrite
        // front with the result for a later object.
        return front == nullptr;
    });
    return CallOn(front, *info, operation, arg);
}

bool GameExtensions::CallComponentOf(SceneObject& object, std::string_view className, std::string_view operation,
                                     const CallArg& arg) {
    const ClassInfoBase* info = ComponentRegistry::Instance().Find(className);
    if (!info) return false;
    return CallOn(FirstOfClass(object, *info), *info, operation, arg);
}

bool SceneObjectExtensions::GetActive(const SceneObject* target) { return target && target->ActiveInHierarchy(); }

}  // namespace bw
