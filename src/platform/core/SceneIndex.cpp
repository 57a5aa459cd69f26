#include "platform/core/SceneIndex.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

#include <cassert>

namespace bw {

namespace {

const std::vector<SceneObject*>& Empty() {
    static const std::vector<SceneObject*> none;
    return none;
}

// Appends to a bucket and remembers where, so removal is a swap with the last entry.
void AddTo(std::vector<SceneObject*>& list, SceneObject& object, uint32_t& slot) {
    slot = static_cast<uint32_t>(list.size());
    list.push_back(&object);
}

template <class Slot>
void RemoveFrom(std::unordered_map<std::string, std::vector<SceneObject*>>& map, const std::string& key,
                SceneObject& object, Slot slotOf) {
    auto it = map.find(key);
    if (it == map.end()) return;
    std::vector<SceneObject*>& list = it->second;
    const uint32_t slot = slotOf(object);
    if (slot >= list.size() || list[slot] != &object) return;
    list[slot] = list.back();
    slotOf(*list[slot]) = slot;
    list.pop_back();
    if (list.empty()) map.erase(it);
}

}  // namespace

void SceneIndex::AddRunning(Component& component) {
    assert(component.mRunBucket == Component::cNotIndexed);
    // By the class's type_info address first (no hashing of its name); the same class seen through another
    // type_info object still finds its bucket by type_index.
    const std::type_info* type = &typeid(component);
    uint32_t b = 0;
    if (auto known = mBucketOfInfo.find(type); known != mBucketOfInfo.end()) {
        b = known->second;
    } else {
        auto [it, added] = mBucketOf.try_emplace(std::type_index(*type), static_cast<uint32_t>(mBuckets.size()));
        if (added) mBuckets.emplace_back();
        b = it->second;
        mBucketOfInfo.emplace(type, b);
    }
    Bucket& bucket = mBuckets[b];
    component.mRunBucket = b;
    component.mRunSlot = static_cast<uint32_t>(bucket.items.size());
    bucket.items.push_back(&component);
    CatchUp(b, component);
}

void SceneIndex::RemoveRunning(Component& component) {
    if (component.mRunBucket == Component::cNotIndexed) return;
    Bucket& bucket = mBuckets[component.mRunBucket];
    const uint32_t slot = component.mRunSlot;
    assert(slot < bucket.items.size() && bucket.items[slot] == &component);
    bucket.items[slot] = bucket.items.back();
    bucket.items[slot]->mRunSlot = slot;
    bucket.items.pop_back();
    component.mRunBucket = Component::cNotIndexed;
}

void SceneIndex::CatchUp(uint32_t b, Component& sample) const {
    const Bucket& bucket = mBuckets[b];
    for (; bucket.testedBases < mBases.size(); ++bucket.testedBases) {
        BaseClass& base = mBases[bucket.testedBases];
        if (base.test(sample)) base.buckets.push_back(b);
    }
}

const SceneIndex::BaseClass& SceneIndex::BaseFor(const std::type_info& type, IsATest test) const {
    auto [it, added] = mBaseOf.try_emplace(std::type_index(type), static_cast<uint32_t>(mBases.size()));
    if (added) {
        mBases.push_back(BaseClass{test, {}});
        // Classes with a live component are checked now; the others when their next component starts running.
        for (uint32_t b = 0; b < mBuckets.size(); ++b) {
            const Bucket& bucket = mBuckets[b];
            if (!bucket.items.empty()) CatchUp(b, *bucket.items.front());
        }
    }
    return mBases[it->second];
}

void SceneIndex::AddNamed(SceneObject& object) { AddTo(mNamed[object.mName], object, object.mNameSlot); }
void SceneIndex::RemoveNamed(SceneObject& object) {
    RemoveFrom(mNamed, object.mName, object, [](SceneObject& o) -> uint32_t& { return o.mNameSlot; });
}
void SceneIndex::AddTagged(SceneObject& object) { AddTo(mTagged[object.mTag], object, object.mTagSlot); }
void SceneIndex::RemoveTagged(SceneObject& object) {
    RemoveFrom(mTagged, object.mTag, object, [](SceneObject& o) -> uint32_t& { return o.mTagSlot; });
}

const std::vector<SceneObject*>& SceneIndex::Named(const std::string& name) const {
    auto it = mNamed.find(name);
    return it == mNamed.end() ? Empty() : it->second;
}

const std::vector<SceneObject*>& SceneIndex::Tagged(const std::string& tag) const {
    auto it = mTagged.find(tag);
    return it == mTagged.end() ? Empty() : it->second;
}

void SceneIndex::Clear() {
    for (Bucket& bucket : mBuckets) {
        for (Component* c : bucket.items) c->mRunBucket = Component::cNotIndexed;
        bucket.items.clear();
    }
    mNamed.clear();
    mTagged.clear();
}

}  // namespace bw
