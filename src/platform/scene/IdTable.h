#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace bw {

class SceneObject;

// The objects of one file by their ids. Ids are usually small and dense (1, 2, 3...), so those live in a plain
// array; any others go to a hash map. Internal to the scene library.
class IdTable {
  public:
    // False when the id is taken.
    bool Add(int64_t id, SceneObject* object) {
        // The array grows only as far as the ids stay about as dense as the objects: a file numbering its objects
        // 1..n and then a few from 90001 keeps those few in the map rather than a 90,000-slot array.
        if (id >= 0 && id < cDenseLimit &&
            (static_cast<size_t>(id) < mDense.size() || static_cast<size_t>(id) < 2 * mCount + cDenseStart)) {
            const auto index = static_cast<size_t>(id);
            if (index >= mDense.size()) mDense.resize(std::max(index + 1, mDense.size() * 2), nullptr);
            // An id taken while the array was shorter sits in the map.
            if (mDense[index] || (!mSparse.empty() && mSparse.count(id) != 0)) return false;
            mDense[index] = object;
            ++mCount;
            return true;
        }
        if (!mSparse.emplace(id, object).second) return false;
        ++mCount;
        return true;
    }
    SceneObject* Find(int64_t id) const {
        if (id >= 0 && id < cDenseLimit) {
            const auto index = static_cast<size_t>(id);
            if (index < mDense.size() && mDense[index]) return mDense[index];
        }
        if (mSparse.empty()) return nullptr;
        auto it = mSparse.find(id);
        return it == mSparse.end() ? nullptr : it->second;
    }

  private:
    static constexpr int64_t cDenseLimit = 1 << 18;
    static constexpr size_t cDenseStart = 1024;
    size_t mCount = 0;
    std::vector<SceneObject*> mDense;
    std::unordered_map<int64_t, SceneObject*> mSparse;
};

}  // namespace bw
