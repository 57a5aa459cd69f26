#pragma once

#include "platform/core/CallArg.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace bw {

class Component;
class Scene;

// A node of the scene: name, tag, layer, active flag, static flag, a transform and an ordered list of components.
// Objects belong to their scene; make them with Scene::CreateObject and end them with Destroy.
class SceneObject : public Object {
  public:
    SceneObject(Scene& scene, std::string name, std::string tag = "Untagged");
    ~SceneObject() override;

    const std::string& Name() const { return mName; }
    void SetName(std::string name);
    const std::string& Tag() const { return mTag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return mTag == tag; }
    int Layer() const { return mLayer; }
    void SetLayer(int layer);
    bool IsStatic() const { return mStatic; }
    void SetStatic(bool isStatic) { mStatic = isStatic; }
    // The template this object is the root of an instance of ("props/Vase"), or empty. Loaders set it, so the
    // scene writer can write the instance back as the template and what differs from it.
    const std::string& TemplatePath() const { return mTemplatePath; }
    void SetTemplatePath(std::string path) { mTemplatePath = std::move(path); }
    // The id the object had in the scene file it was loaded from (0: none). The scene writer keeps it, so a
    // scene written again keeps its ids and its diffs stay small.
    int64_t FileId() const { return mFileId; }
    void SetFileId(int64_t id) { mFileId = id; }

    bool ActiveSelf() const { return mActiveSelf; }
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    // Activation runs the creation step of components that never ran, then their enable callbacks;
    // deactivation runs disable callbacks and ends the routines of every component below.
    void SetActive(bool active);
    bool IsDestroyed() const { return mDestroyed; }

    Transform& GetTransform() { return mTransform; }
    const Transform& GetTransform() const { return mTransform; }
    Scene& GetScene() const { return *mScene; }
    SceneObject* Parent() const;
    void SetParent(SceneObject* parent, bool keepWorld = true);

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        static_cast<Component&>(ref).mFrameCallbacks = Component::FrameCallbacksOf<T>();
        Attach(std::move(component));
        return ref;
    }
    // Adds a component of a registered class by name; null (with an error line) when the name is unknown.
    Component* AddComponent(std::string_view typeName);
    void Attach(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }
    // Room for `count` components without reallocating (loaders that know how many are coming).
    void ReserveComponents(size_t count) { mComponents.reserve(count); }

    // The first component that is a T (base types count), enabled or not.
    template <class T> T* GetComponent() const {
        for (const auto& c : mComponents) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : mComponents) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Self first, then children depth-first. `includeInactive` false skips objects not active in the hierarchy.
    template <class T> T* GetComponentInChildren(bool includeInactive = true) const {
        if (!includeInactive && !mActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : mTransform.Children()) {
            if (T* t = child->Object().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = true) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Self first, then each parent up to the root.
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->Parent()) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // Depth-first search for a descendant (self included) by exact name.
    SceneObject* FindChild(std::string_view name) const;

    // Calls the named operation on every component of this object that has one; no receiver is required.
    void SendMessage(std::string_view operation, const CallArg& arg);
    void SendMessage(std::string_view operation);

  private:
    friend class Scene;
    friend class SceneIndex;
    friend class ObjectGroups;
    friend class Transform;
    friend class Component;
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !mActiveInHierarchy) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : mTransform.Children()) child->Object().CollectInChildren<T>(out, includeInactive);
    }
    void HierarchyChanged();
    void UpdateActiveInHierarchy(std::vector<Component*>& changed);

    Scene* mScene;
    std::string mName;
    std::string mTag;
    std::string mTemplatePath;
    int64_t mFileId = 0;
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;  // set when the scene places the object
    bool mStatic = false;
    bool mDestroyed = false;
    // Where the scene's name and tag indexes keep this object (see ObjectGroups), by ObjectGroups::Key.
    SceneObject* mGroupNext[2] = {nullptr, nullptr};
    SceneObject* mGroupPrev[2] = {nullptr, nullptr};
    uint32_t mGroupSlot[2] = {0, 0};
    Transform mTransform;
    std::vector<std::unique_ptr<Component>> mComponents;
};

}  // namespace bw

namespace bw {

template <class T> T* Component::GetComponent() const { return mObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return mObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return mObject->GetComponentInParent<T>(); }

}  // namespace bw
