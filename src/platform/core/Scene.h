#pragma once

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class Engine;

// Scene-wide settings from the scene file. Subsystems read their own entries from `extra` (raw JSON text by key).
struct SceneSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float physicsRate = 50.0f;
    std::map<std::string, std::string> extra;
};

// One loaded scene: owns its objects and their components and dispatches their callbacks in the engine's frame
// order. Objects are kept in creation order; "scene order" is depth-first over the root objects.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return mName; }
    Engine& GetEngine() const { return *mEngine; }
    SceneSettings& Settings() { return mSettings; }
    const SceneSettings& Settings() const { return mSettings; }
    // Live once the engine has activated it; before that (while loading) no callbacks run.
    bool IsLive() const { return mLive; }

    SceneObject& CreateObject(std::string name = "Object", SceneObject* parent = nullptr);

    // Marks for removal at the end of this frame, or after `delaySeconds` of game time.
    void Destroy(SceneObject& object, float delaySeconds = 0);
    void Destroy(Component& component, float delaySeconds = 0);
    // Activates an object that was built inactive the way a scene load does: every creation step in its
    // hierarchy first, then the enable callbacks. Otherwise the same as SetActive(true).
    void ActivateAsLoaded(SceneObject& object);

    // Removes now, callbacks included. Not for use on an object whose callback is running.
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);

    // Finds by exact name or tag among objects active in the hierarchy (or all, with includeInactive).
    SceneObject* Find(std::string_view name, bool includeInactive = false) const;
    SceneObject* FindWithTag(std::string_view tag, bool includeInactive = false) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag, bool includeInactive = false) const;

    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        T* found = nullptr;
        VisitObjects([&](SceneObject& o) {
            if (!found && (includeInactive || o.ActiveInHierarchy())) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitObjects([&](SceneObject& o) {
            if (includeInactive || o.ActiveInHierarchy()) {
                for (T* t : o.GetComponents<T>()) out.push_back(t);
            }
            return true;
        });
        return out;
    }

    // Depth-first over every object not being destroyed, in scene order; stop by returning false.
    void VisitObjects(const std::function<bool(SceneObject&)>& visit) const;
    const std::vector<Transform*>& RootTransforms() const { return mRoots; }
    size_t ObjectCount() const { return mObjects.size(); }
    size_t ComponentCount() const { return mComponents.size(); }

    // ---- used by the engine's frame loop ----
    void Activate();
    void Unload();
    void RunStarts();
    void DispatchFrame();
    void DispatchLateFrame();
    void DispatchPhysicsStep();
    // Frees everything destroyed this frame; returns whether anything was freed.
    bool FlushDestroyed();

private:
    friend class SceneObject;
    friend class Transform;
    friend class Component;
    void AddRoot(SceneObject& object);
    void RemoveRoot(SceneObject& object);
    void RegisterComponent(Component& component);
    void QueueStart(Component& component);
    void MarkDestroyed(SceneObject& object);
    void FreeObjects(std::vector<SceneObject*> objects);
    void FreeComponent(Component& component);

    Engine* mEngine;
    std::string mName;
    SceneSettings mSettings;
    bool mLive = false;
    std::vector<std::unique_ptr<SceneObject>> mObjects;
    std::vector<Transform*> mRoots;
    std::vector<Component*> mComponents;  // creation order
    std::vector<Ref<Component>> mPendingStart;
    std::vector<Ref<SceneObject>> mDestroyedObjects;
    std::vector<Ref<Component>> mDestroyedComponents;
};

}  // namespace bw
