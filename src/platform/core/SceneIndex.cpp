#include "platform/core/SceneIndex.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <utility>

namespace bw {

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

void SceneIndex::AddNamed(SceneObject& object) { mNamed.Add(object); }
void SceneIndex::RemoveNamed(SceneObject& object) { mNamed.Remove(object); }
void SceneIndex::AddTagged(SceneObject& object) { mTagged.Add(object); }
void SceneIndex::RemoveTagged(SceneObject& object) { mTagged.Remove(object); }

void SceneIndex::Clear() {
    for (Bucket& bucket : mBuckets) {
        for (Component* c : bucket.items) c->mRunBucket = Component::cNotIndexed;
        bucket.items.clear();
    }
    mNamed.Clear();
    mTagged.Clear();
}

// ---- ObjectGroups -------------------------------------------------------------------------------------------------

const std::string& ObjectGroups::KeyOf(const SceneObject& object) const {
    return mKey == cByName ? object.mName : object.mTag;
}

SceneObject* ObjectGroups::Next(const SceneObject& object) const { return object.mGroupNext[mKey]; }

size_t ObjectGroups::Probe(std::string_view key, uint32_t hash) const {
    const size_t mask = mSlots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = mSlots[i];
        if (slot.first ? slot.hash == hash && KeyOf(*slot.first) == key : !slot.dead) return i;
    }
}

size_t ObjectGroups::ProbeForAdd(std::string_view key, uint32_t hash) const {
    const size_t mask = mSlots.size() - 1;
    size_t reuse = SIZE_MAX;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = mSlots[i];
        if (slot.first) {
            if (slot.hash == hash && KeyOf(*slot.first) == key) return i;
        } else if (!slot.dead) {
            return reuse == SIZE_MAX ? i : reuse;
        } else if (reuse == SIZE_MAX) {
            reuse = i;
        }
    }
}

SceneObject* ObjectGroups::First(std::string_view key) const {
    if (mSlots.empty()) return nullptr;
    return mSlots[Probe(key, HashOf(key))].first;
}

void ObjectGroups::Add(SceneObject& object) {
    if ((mUsed + 1) * 4 > mSlots.size() * 3) {
        size_t live = 0;
        for (const Slot& slot : mSlots) live += slot.first != nullptr;
        // Dead slots are dropped; the live groups take at most half the new table. Kept small (16 bytes a slot), so
        // that the tables of a place of a few thousand objects stay below the size the allocator maps afresh each
        // time.
        size_t size = 16;
        while (size < 2 * (live + 1)) size *= 2;
        Rehash(size);
    }
    const std::string& key = KeyOf(object);
    const uint32_t hash = HashOf(key);
    const size_t i = ProbeForAdd(key, hash);
    Slot& slot = mSlots[i];
    if (SceneObject* first = slot.first) {
        // Second in its group: the first keeps the key.
        object.mGroupPrev[mKey] = first;
        object.mGroupNext[mKey] = first->mGroupNext[mKey];
        if (SceneObject* next = first->mGroupNext[mKey]) next->mGroupPrev[mKey] = &object;
        first->mGroupNext[mKey] = &object;
        return;
    }
    if (!slot.dead) ++mUsed;  // a dead slot reused was counted already
    slot.hash = hash;
    slot.first = &object;
    slot.dead = 0;
    object.mGroupPrev[mKey] = nullptr;
    object.mGroupNext[mKey] = nullptr;
    object.mGroupSlot[mKey] = static_cast<uint32_t>(i);
}

void ObjectGroups::Remove(SceneObject& object) {
    SceneObject* const prev = object.mGroupPrev[mKey];
    SceneObject* const next = object.mGroupNext[mKey];
    object.mGroupPrev[mKey] = object.mGroupNext[mKey] = nullptr;
    if (prev) {
        prev->mGroupNext[mKey] = next;
        if (next) next->mGroupPrev[mKey] = prev;
        return;
    }
    const uint32_t i = object.mGroupSlot[mKey];
    if (i >= mSlots.size() || mSlots[i].first != &object) return;  // not in the index
    if (next) {
        // The next one holds the key now; it has the same string.
        next->mGroupPrev[mKey] = nullptr;
        next->mGroupSlot[mKey] = i;
        mSlots[i].first = next;
        return;
    }
    mSlots[i].first = nullptr;
    mSlots[i].dead = 1;
}

void ObjectGroups::Reserve(size_t count) {
    if ((mUsed + count) * 4 <= mSlots.size() * 3) return;
    size_t live = 0;
    for (const Slot& slot : mSlots) live += slot.first != nullptr;
    // Filled up to three quarters, rather than to half as when growing one at a time: the count is an upper bound.
    size_t size = 16;
    while (size * 3 < (live + count) * 4) size *= 2;
    Rehash(size);
}

void ObjectGroups::Rehash(size_t size) {
    size_t live = 0;
    for (const Slot& slot : mSlots) live += slot.first != nullptr;
    std::vector<Slot> old = std::exchange(mSlots, std::vector<Slot>(size));
    mUsed = live;
    const size_t mask = size - 1;
    for (const Slot& slot : old) {
        if (!slot.first) continue;
        size_t i = slot.hash & mask;
        while (mSlots[i].first) i = (i + 1) & mask;
        mSlots[i] = slot;
        slot.first->mGroupSlot[mKey] = static_cast<uint32_t>(i);
    }
}

void ObjectGroups::Clear() {
    std::fill(mSlots.begin(), mSlots.end(), Slot{});
    mUsed = 0;
}

}  // namespace bw
