#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace bw {

class Component;
class SceneObject;

// What a scene keeps up to date as its objects change, so that systems never walk the whole scene to find
// something: the running components by class (enabled, object active in the hierarchy, not destroyed), and the
// objects by name and by tag. Every change is O(1); a query costs what it returns.
//
// Orders: the running components of one class are kept in no particular order (removal swaps the last one into
// the gap), but the order is the same for the same sequence of changes, so runs stay deterministic. Callers that
// need scene order sort the few they get (Scene::PrecedesInSceneOrder).
class SceneIndex {
  public:
    void AddRunning(Component& component);
    void RemoveRunning(Component& component);

    // Calls `visit(T&)` for every running component that is a T (base classes count). `visit` must not enable,
    // disable, add or destroy components.
    template <class T, class F> void ForEachRunning(F&& visit) const {
        const BaseClass& base = BaseFor(typeid(T), &IsA<T>);
        for (uint32_t b : base.buckets) {
            for (Component* c : mBuckets[b].items) visit(*static_cast<T*>(c));
        }
    }

    void AddNamed(SceneObject& object);
    void RemoveNamed(SceneObject& object);
    void AddTagged(SceneObject& object);
    void RemoveTagged(SceneObject& object);
    // Every object (destroyed or inactive ones too) with exactly this name or tag; empty when there is none.
    const std::vector<SceneObject*>& Named(const std::string& name) const;
    const std::vector<SceneObject*>& Tagged(const std::string& tag) const;

    void Clear();

  private:
    using IsATest = bool (*)(Component&);
    template <class T> static bool IsA(Component& c) { return dynamic_cast<T*>(&c) != nullptr; }

    // The running components of one exact class.
    struct Bucket {
        std::vector<Component*> items;
        mutable size_t testedBases = 0;  // how many entries of mBases have been checked against this class
    };
    // The buckets whose class is a given base class. Filled as classes appear: a class is checked against a
    // base with one of its live components.
    struct BaseClass {
        IsATest test = nullptr;
        std::vector<uint32_t> buckets;
    };

    const BaseClass& BaseFor(const std::type_info& type, IsATest test) const;
    void CatchUp(uint32_t bucket, Component& sample) const;

    std::vector<Bucket> mBuckets;
    std::unordered_map<std::type_index, uint32_t> mBucketOf;
    std::unordered_map<const std::type_info*, uint32_t> mBucketOfInfo;
    mutable std::deque<BaseClass> mBases;  // a deque: references stay valid while a visit adds a base
    mutable std::unordered_map<std::type_index, uint32_t> mBaseOf;

    std::unordered_map<std::string, std::vector<SceneObject*>> mNamed;
    std::unordered_map<std::string, std::vector<SceneObject*>> mTagged;
};

}  // namespace bw
