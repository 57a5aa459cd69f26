#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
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
// Objects grouped by their name or by their tag. Each group is one slot of an open-addressing table keyed by the
// string's hash; the group's first object holds the key (its own string) and the others are chained through the
// objects themselves, so adding or removing an object hashes its string once and allocates nothing.
class ObjectGroups {
  public:
    enum Key : uint8_t { cByName = 0, cByTag = 1 };
    explicit ObjectGroups(Key key) : mKey(key) {}

    void Add(SceneObject& object);
    void Remove(SceneObject& object);
    // Room for `count` more groups without growing.
    void Reserve(size_t count);
    // The group's first object; the others follow through Next. Null when none has the string.
    SceneObject* First(std::string_view key) const;
    SceneObject* Next(const SceneObject& object) const;
    // Forgets every group at once; the objects in it must not be removed from it afterwards.
    void Clear();

  private:
    struct Slot {
        SceneObject* first = nullptr;
        uint32_t hash = 0;  // the low half of the key's hash
        uint32_t dead = 0;  // a group that emptied: probing goes on past it
    };
    const std::string& KeyOf(const SceneObject& object) const;
    // The slot of the group with this key, or of the empty slot where probing stopped.
    size_t Probe(std::string_view key, uint32_t hash) const;
    // As Probe, but a missing group gets the first dead slot on the way if there is one, so that a string which
    // comes and goes (an object retagged back and forth) does not fill the table with dead slots.
    size_t ProbeForAdd(std::string_view key, uint32_t hash) const;
    static uint32_t HashOf(std::string_view key) { return static_cast<uint32_t>(std::hash<std::string_view>{}(key)); }
    // A new table of `size` slots (a power of two) holding the live groups only.
    void Rehash(size_t size);

    Key mKey;
    std::vector<Slot> mSlots;  // a power of two long, at most three quarters used (dead slots count)
    size_t mUsed = 0;
};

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

    void ReserveNamed(size_t count) { mNamed.Reserve(count); }
    void AddNamed(SceneObject& object);
    void RemoveNamed(SceneObject& object);
    void AddTagged(SceneObject& object);
    void RemoveTagged(SceneObject& object);
    // Calls `visit(SceneObject&)` for every object (destroyed or inactive ones too) with exactly this name or tag,
    // in no particular order. `visit` must not rename, retag, add or free objects.
    template <class F> void ForEachNamed(std::string_view name, F&& visit) const {
        for (SceneObject* o = mNamed.First(name); o; o = mNamed.Next(*o)) visit(*o);
    }
    template <class F> void ForEachTagged(std::string_view tag, F&& visit) const {
        for (SceneObject* o = mTagged.First(tag); o; o = mTagged.Next(*o)) visit(*o);
    }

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

    ObjectGroups mNamed{ObjectGroups::cByName};
    ObjectGroups mTagged{ObjectGroups::cByTag};
};

}  // namespace bw
