/*
 * Keeps a scene object's name, tag, active state and components in step with the scene that owns
 * it. Activation and reparenting both end in HierarchyChanged, which settles the cached active
 * flags of the subtree and then refreshes the components it affects. Components made by name or by
 * type share one path, Attach, and messages reach them through the operations in their class info.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace bw {

SceneObject::SceneObject(Scene& scene, std::string name, std::string tag)
    : mScene(&scene), mName(std::move(name)), mTag(std::move(tag)), mTransform(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetName(std::string name) {
    if (name == mName) return;
    // The object must leave the index while it still holds the old name: a group's key is its
    // first object's own string, so renaming in place would change the key under the other
    // members.
    mScene->mIndex.RemoveNamed(*this);
    mName = std::move(name);
    mScene->mIndex.AddNamed(*this);
}

void SceneObject::SetTag(std::string tag) {
    if (tag == mTag) return;
    mScene->mIndex.RemoveTagged(*this);
    mTag = std::move(tag);
    mScene->mIndex.AddTagged(*this);
}

void SceneObject::SetLayer(int layer) {
    if (layer == mLayer) return;
    mLayer = layer;
    mScene->NoteShownChanged(*this);
}

SceneObject* SceneObject::Parent() const { return mTransform.Parent() ? &mTransform.Parent()->Object() : nullptr; }

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    mTransform.SetParent(parent ? &parent->mTransform : nullptr, keepWorld);
}

void SceneObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    HierarchyChanged();
}

void SceneObject::HierarchyChanged() {
    std::vector<Component*> changed;
    UpdateActiveInHierarchy(changed);
    // Refreshing waits until the whole walk is done, so each component sees final active flags
    // throughout the subtree.
    for (Component* c : changed) c->Refresh();
}

void SceneObject::UpdateActiveInHierarchy(std::vector<Component*>& changed) {
    const SceneObject* parent = Parent();
    const bool now = mActiveSelf && (parent == nullptr || parent->mActiveInHierarchy);
    // Descendants depend on this flag alone from above, so an unchanged value ends the walk.
    // Deactivating an object under an inactive parent gives false again and refreshes nothing.
    if (now == mActiveInHierarchy) return;
    mActiveInHierarchy = now;
    for (auto& c : mComponents) changed.push_back(c.get());
    for (Transform* child : mTransform.Children()) child->Object().UpdateActiveInHierarchy(changed);
}

Component* SceneObject::AddComponent(std::string_view typeName) {
    const ClassInfoBase* info = ComponentRegistry::Instance().Find(typeName);
    if (!info || !info->Creatable()) {
        Log::Error("No component type named \"" + std::string(typeName) + "\" to add to \"" + mName + "\"");
        return nullptr;
    }
    std::unique_ptr<Component> component = info->Create();
    Component* raw = component.get();
    raw->mInfo = info;
    Attach(std::move(component));
    return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.mObject = this;
    // A component attached to a destroyed object starts out destroyed, so GetComponent and
    // SendMessage pass over it.
    if (mDestroyed) c.mDestroyed = true;
    mComponents.push_back(std::move(component));
    mScene->RegisterComponent(c);
    c.Refresh();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    Transform* t = mTransform.FindDescendant(name);
    return t ? &t->Object() : nullptr;
}

void SceneObject::SendMessage(std::string_view operation) { SendMessage(operation, CallArg{}); }

void SceneObject::SendMessage(std::string_view operation, const CallArg& arg) {
    // Snapshot: a receiver may add or remove components.
    std::vector<Ref<Component>> receivers;
    for (auto& c : mComponents) {
        if (!c->IsDestroyed()) receivers.emplace_back(c.get());
    }
    for (auto& ref : receivers) {
        Component* c = ref.Get();
        if (!c) continue;
        const ClassInfoBase* info = c->Info();
        const OperationInfo* op = info ? info->FindOperation(operation) : nullptr;
        // A component without the operation is skipped silently; only an argument the operation
        // does not accept is reported, and the remaining receivers still get the message.
        if (op && !op->call(*c, arg)) {
            Log::Warning("Message " + std::string(operation) + " to " + info->Name() + " on \"" + mName +
                         "\": expected " + ArgKindName(op->arg) + ", got " + CallArgKindName(arg));
        }
    }
}

}  // namespace bw
