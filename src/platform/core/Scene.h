#pragma once

#include "platform/core/DrawnPoses.h"
#include "platform/core/Object.h"
#include "platform/core/SceneIndex.h"
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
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
    // Unique for the run: tells apart a scene and a later one made at the same address.
    uint64_t Serial() const { return mSerial; }
    Engine& GetEngine() const { return *mEngine; }
    SceneSettings& Settings() { return mSettings; }
    const SceneSettings& Settings() const { return mSettings; }
    // Where this frame's picture shows what is not drawn where it is (see DrawnPoses).
    DrawnPoses& Drawn() { return mDrawn; }
    const DrawnPoses& Drawn() const { return mDrawn; }
    // Live once the engine has activated it; before that (while loading) no callbacks run.
    bool IsLive() const { return mLive; }

    SceneObject& CreateObject(std::string name = "Object", SceneObject* parent = nullptr, std::string tag = "Untagged");
    // Room for `count` more objects, said before making many (a load knows how many it makes): their list and the
    // name index grow once rather than step by step.
    void ReserveObjects(size_t count);

    // Marks for removal at the end of this frame, or after `delaySeconds` of game time.
    void Destroy(SceneObject& object, float delaySeconds = 0);
    void Destroy(Component& component, float delaySeconds = 0);
    // Activates an object that was built inactive the way a scene load does: every creation step in its
    // hierarchy first, then the enable callbacks. Otherwise the same as SetActive(true).
    void ActivateAsLoaded(SceneObject& object);

    // Removes now, callbacks included. Not for use on an object whose callback is running.
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);

    // Finds by exact name or tag among objects active in the hierarchy (or all, with includeInactive); the first in
    // scene order when several match. These go through the scene's indexes: they cost what matches, not the scene.
    SceneObject* Find(std::string_view name, bool includeInactive = false) const;
    SceneObject* FindWithTag(std::string_view tag, bool includeInactive = false) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag, bool includeInactive = false) const;

    template <class T> T* FindComponent(bool includeInactive = false) const {
        T* found = nullptr;
        TypeTest<T> test;
        WalkObjects([&](SceneObject& o) {
            if (includeInactive || o.ActiveInHierarchy()) {
                for (const auto& c : o.Components()) {
                    if (c->IsDestroyed()) continue;
                    if ((found = test(*c))) return false;
                }
            }
            return true;
        });
        return found;
    }
    template <class T> std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        TypeTest<T> test;
        // A class with a few components is found in the flat list and put in scene order; one with many, by
        // walking the scene in that order.
        constexpr size_t cFew = 64;
        std::vector<std::pair<const Component*, T*>> few;
        bool flat = true;
        for (Component* c : mComponents) {
            if (c->IsDestroyed()) continue;
            T* t = test(*c);
            if (!t) continue;
            const SceneObject& o = c->Object();
            if (!includeInactive && !o.ActiveInHierarchy()) continue;
            if (few.size() == cFew || UnderDestroyed(o)) {
                flat = false;
                break;
            }
            few.emplace_back(c, t);
        }
        if (flat) {
            // Components of one object stay in their order: the list keeps the order they were added in.
            std::vector<std::pair<std::vector<uint32_t>, T*>> keyed;
            keyed.reserve(few.size());
            for (const auto& [c, t] : few) keyed.emplace_back(SceneOrderKey(c->Object()), t);
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& entry : keyed) out.push_back(entry.second);
            return out;
        }
        WalkObjects([&](SceneObject& o) {
            if (includeInactive || o.ActiveInHierarchy()) {
                for (const auto& c : o.Components()) {
                    if (c->IsDestroyed()) continue;
                    if (T* t = test(*c)) out.push_back(t);
                }
            }
            return true;
        });
        return out;
    }

    // The running components that are a T (enabled, object active in the hierarchy), kept as they start and stop
    // running, so this costs what it returns. In no particular (but repeatable) order; see SceneIndex.
    template <class T> std::vector<T*> Running() const {
        std::vector<T*> out;
        mIndex.ForEachRunning<T>([&](T& t) { out.push_back(&t); });
        return out;
    }
    template <class T, class F> void ForEachRunning(F&& visit) const {
        mIndex.ForEachRunning<T>(std::forward<F>(visit));
    }
    // Whether `a` comes before `b` in scene order (depth-first over the roots, parents before children).
    static bool PrecedesInSceneOrder(const SceneObject& a, const SceneObject& b);

    // Change tracking for caches of what the scene shows (the render snapshot). The structure revision changes
    // whenever a graphics component starts or stops running, an object holding one changes its active flag, an
    // object changes layer or parent, a renderer's mesh changes or an object is freed; between two equal
    // revisions only placements have changed, and ReadMoved lists those.
    uint64_t StructureRevision() const { return mStructureRevision; }
    // A change that cannot be pinned to a part of the scene: a kept snapshot walks the whole scene again.
    void NoteStructureChanged() {
        ++mStructureRevision;
        ++mShownEpoch;
    }
    // A change in what `object` shows (a graphics component started or stopped, its layer or mesh changed) or in
    // its place in the hierarchy. The object and its ancestors are marked with the current epoch, so a snapshot
    // kept since the epoch began walks again only the marked subtrees; AdvanceShownEpoch starts the next epoch.
    void NoteShownChanged(SceneObject& object);
    uint64_t ShownEpoch() const { return mShownEpoch; }
    static bool ShownChangedIn(const Transform& t, uint64_t epoch) { return t.mShownMark == epoch; }
    uint64_t AdvanceShownEpoch() { return ++mShownEpoch; }
    // The log of moved transforms. Every reader (a cache that follows placements: the render snapshot, the
    // physics body sync) names itself with a key unique for the run and gets, into `out`, every transform whose
    // local position, rotation or scale changed since its own last call, each once, in the order they last
    // started moving; freed objects are left out. Descendants of a listed transform moved too, and one that moved
    // itself is left out when an ancestor is listed: a reader takes each listed transform's whole subtree. `complete`
    // is false on a reader's first call and after the log let go of a reader that fell too far behind (it never
    // read while the scene moved a lot); the reader must then look at the whole scene again.
    void ReadMoved(uint64_t reader, std::vector<Transform*>& out, bool& complete);
    // A key no other reader of any scene uses in this run.
    static uint64_t NewMovedReaderKey();
    // Lets go of a reader, so the log stops keeping entries for it.
    void CloseMovedReader(uint64_t reader);
    size_t MovedLogSize() const { return mMoved.size(); }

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
    // Whether a component is a T, with the answer kept per exact class: a scene holds a few dozen classes and
    // thousands of components, and a failing dynamic_cast is slow.
    template <class T> class TypeTest {
      public:
        T* operator()(Component& c) {
            const std::type_info* type = &typeid(c);
            for (const auto& [known, is] : mKnown) {
                if (known != type) continue;
                if (!is) return nullptr;
                if constexpr (std::is_base_of_v<Component, T>) {
                    return static_cast<T*>(&c);
                } else {
                    return dynamic_cast<T*>(&c);
                }
            }
            T* t = dynamic_cast<T*>(&c);
            mKnown.emplace_back(type, t != nullptr);
            return t;
        }

      private:
        std::vector<std::pair<const std::type_info*, bool>> mKnown;
    };
    // Where the object stands in scene order: its index among the roots, then among its parent's children, down
    // to itself. Keys compare as their objects do in scene order.
    std::vector<uint32_t> SceneOrderKey(const SceneObject& o) const;
    static bool UnderDestroyed(const SceneObject& o) {
        for (const SceneObject* p = &o; p; p = p->Parent()) {
            if (p->IsDestroyed()) return true;
        }
        return false;
    }
    // VisitObjects without the indirect call: depth-first in scene order, skipping objects being destroyed.
    template <class F> void WalkObjects(F&& visit) const {
        std::vector<Transform*> stack(mRoots.rbegin(), mRoots.rend());
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            SceneObject& o = t->Object();
            if (o.IsDestroyed()) continue;
            if (!visit(o)) return;
            const auto& children = t->Children();
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
        }
    }
    void NoteMoved(Transform& transform);
    // Keeps in `best` whichever of it and `candidate` comes first in scene order (skipping what Find skips).
    static void FirstInSceneOrder(SceneObject*& best, SceneObject& candidate, bool includeInactive);
    void AddRoot(SceneObject& object);
    void RemoveRoot(SceneObject& object);
    void RegisterComponent(Component& component);
    void QueueStart(Component& component);
    void MarkDestroyed(SceneObject& object);
    // OnDestroying on every live component of `object` and its descendants.
    void NotifyDestroying(SceneObject& object);
    // `everything`: the roots given are all the scene's (an unload).
    void FreeObjects(std::vector<SceneObject*> objects, bool everything = false);
    void FreeComponent(Component& component);

    Engine* mEngine;
    std::string mName;
    uint64_t mSerial;
    SceneSettings mSettings;
    DrawnPoses mDrawn;
    bool mLive = false;
    std::vector<std::unique_ptr<SceneObject>> mObjects;
    std::vector<Transform*> mRoots;
    std::vector<Component*> mComponents;  // creation order
    // Those with their own OnFrame, OnLateFrame, OnPhysicsStep, in creation order: the frame calls only these.
    std::vector<Component*> mFrameCallers;
    std::vector<Component*> mLateFrameCallers;
    std::vector<Component*> mPhysicsStepCallers;
    std::vector<Ref<Component>> mPendingStart;
    std::vector<Ref<SceneObject>> mDestroyedObjects;
    std::vector<Ref<Component>> mDestroyedComponents;
    SceneIndex mIndex;
    uint64_t mStructureRevision = 0;
    uint64_t mShownEpoch = 1;
    struct MovedReader {
        uint64_t key = 0;
        size_t cursor = 0;  // how much of mMoved it has read
        bool attached = true;
    };
    void CompactMoved();
    void DetachLaggingReader();
    std::vector<Transform*> mMoved;  // each transform at most once; slots before every cursor get compacted away
    std::vector<MovedReader> mMovedReaders;
    size_t mMovedNewest = 0;  // the largest cursor of any reader: entries from here on are unread by everyone
};

}  // namespace bw
